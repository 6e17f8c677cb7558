#pragma once
// Detour's tile cache for the browser (see DetourStatus.h).
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourTileCacheBuilder.h"

typedef unsigned int dtObstacleRef;
typedef unsigned int dtCompressedTileRef;

enum dtCompressedTileFlags { DT_COMPRESSEDTILE_FREE_DATA = 0x01 };

struct dtTileCacheAlloc {
  virtual ~dtTileCacheAlloc() = default;
};

struct dtTileCacheMeshProcess {
  virtual ~dtTileCacheMeshProcess() = default;
  virtual void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) = 0;
};

struct dtTileCacheParams {
  float orig[3];
  float cs, ch;
  int width, height;
  float walkableHeight;
  float walkableRadius;
  float walkableClimb;
  float maxSimplificationError;
  int maxTiles;
  int maxObstacles;
};

class dtTileCache {
 public:
  ~dtTileCache();
  // The allocator and the compressor are the module's own; `process` is called for
  // every tile built.
  dtStatus init(const dtTileCacheParams* params, dtTileCacheAlloc* alloc, dtTileCacheCompressor* compressor,
                dtTileCacheMeshProcess* process);
  // Takes the data (a dtBuildTileCacheLayer buffer) when it succeeds.
  dtStatus addTile(unsigned char* data, int dataSize, unsigned char flags, dtCompressedTileRef* result);
  dtStatus buildNavMeshTilesAt(int tx, int ty, dtNavMesh* navmesh);
  dtStatus addBoxObstacle(const float* center, const float* halfExtents, float yRadians, dtObstacleRef* result);
  dtStatus update(float dt, dtNavMesh* navmesh, bool* upToDate = nullptr);

 private:
  dtModuleObject object_ = 0;
};

dtTileCache* dtAllocTileCache();
void dtFreeTileCache(dtTileCache* cache);
