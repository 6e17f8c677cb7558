#pragma once
// NavMeshProcess: gives every polygon of a rebuilt tile its area and flags, so
// that queries and the crowd know which polygons may be walked on.
// Internal to platform/nav: it needs the Detour headers.
#include <DetourTileCache.h>

namespace platform {

class NavMeshProcess : public dtTileCacheMeshProcess {
 public:
  static constexpr unsigned short kWalkableFlag = 0x01;  // the polygon may be walked on
  static constexpr unsigned short kPassageFlag = 0x02;   // ... but only walked through
  static constexpr unsigned char kGroundArea = 0;        // area id of walkable floor
  static constexpr unsigned char kPassageArea = 1;       // Recast area id of passage floor, below the walkable one

  // Marks the tile's walkable polygons with kWalkableFlag (and passage with kPassageFlag too),
  // all with kGroundArea.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace platform
