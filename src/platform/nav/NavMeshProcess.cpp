#include "platform/nav/NavMeshProcess.h"

#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

namespace platform {

void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    const bool walkable = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA;
    polyAreas[i] = kGroundArea;
    polyFlags[i] = walkable ? kWalkableFlag : 0;
  }
}

}  // namespace platform
