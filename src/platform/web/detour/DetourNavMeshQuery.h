/*
 * Declares the mesh query, whose object is a handle into the module, and the polygon filter it
 * takes, two flag masks held on this side.
 */
#pragma once
// Detour's mesh queries for the browser (see DetourStatus.h).
#include "DetourNavMesh.h"

class dtQueryFilter {
 public:
  unsigned short getIncludeFlags() const { return include_; }
  void setIncludeFlags(unsigned short flags) { include_ = flags; }
  unsigned short getExcludeFlags() const { return exclude_; }
  void setExcludeFlags(unsigned short flags) { exclude_ = flags; }

 private:
  // Detour accepts a polygon that shares a bit with include and none with exclude, so these
  // defaults refuse only polygons without flags.
  unsigned short include_ = 0xffff;
  unsigned short exclude_ = 0;
};

class dtNavMeshQuery {
 public:
  ~dtNavMeshQuery();
  dtStatus init(const dtNavMesh* mesh, int maxNodes);
  dtStatus findNearestPoly(const float* center, const float* halfExtents, const dtQueryFilter* filter,
                           dtPolyRef* nearestRef, float* nearestPoint) const;

 private:
  dtModuleObject object_ = 0;
};

dtNavMeshQuery* dtAllocNavMeshQuery();
void dtFreeNavMeshQuery(dtNavMeshQuery* query);
