#pragma once
// What a tile cache tells its mesh process about a tile being built (see DetourStatus.h).
#include "DetourNavMesh.h"

struct dtNavMeshCreateParams {
  int polyCount;
};
