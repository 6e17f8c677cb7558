/*
 * Declares the steps that turn triangles into walkable layers: create a heightfield, rasterize
 * into it, filter its spans, compact it, mark and erode areas, then split it into layers. Each
 * step works on what the ones before it left in the field it is given. The steps that return bool
 * report whether they succeeded.
 */
#pragma once
// Recast for the browser (see DetourStatus.h): the heightfields live in the module,
// the layers built from them are copied out.
static const unsigned char RC_NULL_AREA = 0;
static const unsigned char RC_WALKABLE_AREA = 63;

class rcContext {
 public:
  // The argument is accepted and dropped; the context holds no state.
  explicit rcContext(bool = true) {}
};

struct rcHeightfield {
  int object = 0;
};
struct rcCompactHeightfield {
  int object = 0;
};

struct rcHeightfieldLayer {
  float bmin[3];
  float bmax[3];
  float cs;
  float ch;
  int width;
  int height;
  int minx;
  int maxx;
  int miny;
  int maxy;
  int hmin;
  int hmax;
  unsigned char* heights;  // width * height bytes each, owned by the layer set
  unsigned char* areas;
  unsigned char* cons;
};

struct rcHeightfieldLayerSet {
  // Array of nlayers entries, null while the set is empty.
  rcHeightfieldLayer* layers = nullptr;
  int nlayers = 0;
};

rcHeightfield* rcAllocHeightfield();
void rcFreeHeightField(rcHeightfield* field);
rcCompactHeightfield* rcAllocCompactHeightfield();
void rcFreeCompactHeightfield(rcCompactHeightfield* field);
rcHeightfieldLayerSet* rcAllocHeightfieldLayerSet();
void rcFreeHeightfieldLayerSet(rcHeightfieldLayerSet* layers);

bool rcCreateHeightfield(rcContext* ctx, rcHeightfield& field, int width, int height, const float* bmin,
                         const float* bmax, float cs, float ch);
bool rcRasterizeTriangles(rcContext* ctx, const float* verts, int vertCount, const int* tris,
                          const unsigned char* areas, int triCount, rcHeightfield& field, int flagMergeThreshold = 1);
// As in Recast, this filter goes before the ledge filter, whose verdict it would otherwise
// override. Climb and height count cells, not world units: with ch 0.2, a height of 2.0 is 10.
void rcFilterLowHangingWalkableObstacles(rcContext* ctx, int walkableClimb, rcHeightfield& field);
void rcFilterLedgeSpans(rcContext* ctx, int walkableHeight, int walkableClimb, rcHeightfield& field);
void rcFilterWalkableLowHeightSpans(rcContext* ctx, int walkableHeight, rcHeightfield& field);
bool rcBuildCompactHeightfield(rcContext* ctx, int walkableHeight, int walkableClimb, rcHeightfield& field,
                               rcCompactHeightfield& compact);
// Unlike the cell counts around it, the outline and its hmin to hmax range are in world units.
void rcMarkConvexPolyArea(rcContext* ctx, const float* verts, int vertCount, float hmin, float hmax,
                          unsigned char area, rcCompactHeightfield& compact);
bool rcErodeWalkableArea(rcContext* ctx, int radius, rcCompactHeightfield& compact);
bool rcBuildHeightfieldLayers(rcContext* ctx, rcCompactHeightfield& compact, int borderSize, int walkableHeight,
                              rcHeightfieldLayerSet& layers);
