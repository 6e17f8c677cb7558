/*
 * Turns the area ids of a newly built tile's polygons into the flags that query filters test.
 */
#include "platform/nav/NavMeshProcess.h"

#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

namespace platform {

void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
  for (int i = 0; i < params->polyCount; ++i) {
    const bool walkable = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA;
    const bool passage = polyAreas[i] == kPassageArea;
    // Overwritten only after both tests have read the old area.
    polyAreas[i] = kGroundArea;
    polyFlags[i] = walkable ? kWalkableFlag : passage ? kWalkableFlag | kPassageFlag : 0;
  }
}

}  // namespace platform
