#pragma once
// Detour's navigation mesh for the browser (see DetourStatus.h). A tile read with
// getTile is copied out of the module and stays readable until the next getTile.
#include "DetourStatus.h"

#include <vector>

typedef unsigned int dtPolyRef;
typedef unsigned int dtTileRef;

static const int DT_VERTS_PER_POLYGON = 6;
enum dtPolyTypes { DT_POLYTYPE_GROUND = 0, DT_POLYTYPE_OFFMESH_CONNECTION = 1 };

void dtFree(void* p);

struct dtPoly {
  unsigned short verts[DT_VERTS_PER_POLYGON];
  unsigned short flags;
  unsigned char vertCount;
  unsigned char areaAndtype;
  unsigned char getType() const { return areaAndtype >> 6; }
};

struct dtMeshHeader {
  int polyCount;
  int vertCount;
};

struct dtMeshTile {
  dtMeshHeader* header;  // null for an empty slot
  dtPoly* polys;
  float* verts;
};

struct dtNavMeshParams {
  float orig[3];
  float tileWidth;
  float tileHeight;
  int maxTiles;
  int maxPolys;
};

class dtNavMesh {
 public:
  ~dtNavMesh();
  dtStatus init(const dtNavMeshParams* params);
  int getMaxTiles() const;
  const dtMeshTile* getTile(int i) const;
  dtPolyRef getPolyRefBase(const dtMeshTile* tile) const;
  dtModuleObject object() const { return object_; }

 private:
  dtModuleObject object_ = 0;
  // The last tile read: its slot, its header, polygons and vertices.
  mutable int tileIndex_ = -1;
  mutable dtMeshHeader header_{};
  mutable dtMeshTile tile_{};
  mutable std::vector<dtPoly> polys_;
  mutable std::vector<float> verts_;
};

dtNavMesh* dtAllocNavMesh();
void dtFreeNavMesh(dtNavMesh* mesh);
