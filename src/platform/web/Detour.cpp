// The browser's Recast and Detour (detour/*.h): each call is handed to the prebuilt
// module through Recast.js, arrays copied across as the module has its own memory.
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "DetourTileCache.h"
#include "DetourTileCacheBuilder.h"
#include "Recast.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

extern "C" {
// Module objects are known here only by integer ids. This one call releases a heightfield, compact
// field, tile cache, mesh, query or crowd; a layer set goes through cakeshop_nav_free_layers
// instead.
void cakeshop_nav_free(int id);
int cakeshop_nav_heightfield();
int cakeshop_nav_compact();
int cakeshop_nav_create_heightfield(int id, int width, int height, const float* bmin, const float* bmax, float cs,
                                    float ch);
int cakeshop_nav_rasterize(int id, const float* verts, int vertCount, const int* tris, const unsigned char* areas,
                           int triCount, int merge);
void cakeshop_nav_filter_low_hanging(int id, int climb);
void cakeshop_nav_filter_ledges(int id, int height, int climb);
void cakeshop_nav_filter_low_height(int id, int height);
int cakeshop_nav_build_compact(int field, int compact, int height, int climb);
void cakeshop_nav_mark_convex(int compact, const float* verts, int vertCount, float hmin, float hmax, int area);
int cakeshop_nav_erode(int compact, int radius);
int cakeshop_nav_build_layers(int compact, int border, int height, int* idOut);
// Called twice per layer: first with null arrays to learn its size, then with arrays of that size
// to be filled.
void cakeshop_nav_layer(int set, int i, int* ints, float* floats, unsigned char* heights, unsigned char* areas,
                        unsigned char* cons);
void cakeshop_nav_free_layers(int set);
int cakeshop_nav_build_layer(const int* ints, const float* floats, const unsigned char* heights,
                             const unsigned char* areas, const unsigned char* cons, unsigned char** dataOut);
// The process pointer travels through the module as a plain value and comes back in
// cakeshop_nav_process, so the object must outlive the tile building that uses it.
int cakeshop_nav_tile_cache(const float* floats, const int* ints, dtTileCacheMeshProcess* process);
unsigned cakeshop_nav_add_tile(int cache, const unsigned char* data, int size, int flags);
unsigned cakeshop_nav_build_tiles_at(int cache, int tx, int ty, int mesh);
unsigned cakeshop_nav_add_box(int cache, const float* center, const float* half, float yaw);
unsigned cakeshop_nav_update(int cache, int mesh, bool* upToDate);
int cakeshop_nav_mesh(const float* floats, int maxTiles, int maxPolys);
int cakeshop_nav_max_tiles(int mesh);
// Returns the tile's polygon ref base, or -1 (as unsigned) for a slot that holds no tile. With
// null arrays it gives only the counts: polygons first, then vertices.
unsigned cakeshop_nav_tile(int mesh, int i, int* counts, dtPoly* polys, float* verts);
int cakeshop_nav_query(int mesh, int maxNodes);
unsigned cakeshop_nav_nearest(int query, const float* center, const float* half, int include, int exclude,
                              dtPolyRef* refOut, float* pointOut);
int cakeshop_nav_crowd(int maxAgents, float maxRadius, int mesh);
int cakeshop_nav_crowd_add(int crowd, const float* pos, const float* floats, const unsigned char* bytes);
void cakeshop_nav_crowd_params(int crowd, int i, const float* floats, const unsigned char* bytes);
void cakeshop_nav_crowd_remove(int crowd, int i);
int cakeshop_nav_crowd_request(int crowd, int i, dtPolyRef ref, const float* pos);
int cakeshop_nav_crowd_reset(int crowd, int i);
void cakeshop_nav_crowd_agent(int crowd, int i, unsigned char* bytes, float* floats);
void cakeshop_nav_crowd_avoidance(int crowd, int idx, float* floats, unsigned char* bytes);
void cakeshop_nav_crowd_set_avoidance(int crowd, int idx, const float* floats, const unsigned char* bytes);
void cakeshop_nav_crowd_update(int crowd, float dt, int include, int exclude);

// Called by the module for every tile it builds: the game's own areas and flags.
EMSCRIPTEN_KEEPALIVE void cakeshop_nav_process(dtTileCacheMeshProcess* process, int polyCount,
                                               unsigned char* polyAreas, unsigned short* polyFlags) {
  // Only polyCount is filled in; every other field is zero or null, so a process must not rely on
  // vertices or bounds here. What it changes in params ends with this call: its results go back
  // through polyAreas and polyFlags.
  dtNavMeshCreateParams params{};
  params.polyCount = polyCount;
  process->process(&params, polyAreas, polyFlags);
}
}

// dtNavMesh::getTile lets the module write straight into an array of dtPoly. The check covers the
// size alone: reordering fields within the 16 bytes would pass it and still need the same change
// in Recast.js.
static_assert(sizeof(dtPoly) == 16, "Recast.js writes polygons in Detour's layout");

// Pairs with malloc, not with new: tile data given to dtTileCache::addTile for keeping is released
// here.
void dtFree(void* p) { std::free(p); }

// --- Recast --------------------------------------------------------------------------------

rcHeightfield* rcAllocHeightfield() { return new rcHeightfield{cakeshop_nav_heightfield()}; }
// The struct is a handle around the module's id, so both halves must go: the module's object
// first, while the id can still be read, then the handle.
void rcFreeHeightField(rcHeightfield* field) {
  if (!field) return;
  cakeshop_nav_free(field->object);
  delete field;
}
rcCompactHeightfield* rcAllocCompactHeightfield() { return new rcCompactHeightfield{cakeshop_nav_compact()}; }
void rcFreeCompactHeightfield(rcCompactHeightfield* field) {
  if (!field) return;
  cakeshop_nav_free(field->object);
  delete field;
}
// Unlike the two fields above, a layer set has no object in the module. It is plain memory on this
// side, filled by rcBuildHeightfieldLayers.
rcHeightfieldLayerSet* rcAllocHeightfieldLayerSet() { return new rcHeightfieldLayerSet; }
// Mirrors the allocations of rcBuildHeightfieldLayers: three arrays for each layer, then the array
// of layers. The inner ones go first, as their pointers are stored in the outer one.
void rcFreeHeightfieldLayerSet(rcHeightfieldLayerSet* layers) {
  if (!layers) return;
  for (int i = 0; i < layers->nlayers; ++i) {
    delete[] layers->layers[i].heights;
    delete[] layers->layers[i].areas;
    delete[] layers->layers[i].cons;
  }
  delete[] layers->layers;
  delete layers;
}

// The context is ignored here and in the other Recast calls, so nothing is logged or timed through
// it. The module answers with an int, where 0 means failure.
bool rcCreateHeightfield(rcContext*, rcHeightfield& field, int width, int height, const float* bmin, const float* bmax,
                         float cs, float ch) {
  return cakeshop_nav_create_heightfield(field.object, width, height, bmin, bmax, cs, ch) != 0;
}
bool rcRasterizeTriangles(rcContext*, const float* verts, int vertCount, const int* tris, const unsigned char* areas,
                          int triCount, rcHeightfield& field, int flagMergeThreshold) {
  return cakeshop_nav_rasterize(field.object, verts, vertCount, tris, areas, triCount, flagMergeThreshold) != 0;
}
void rcFilterLowHangingWalkableObstacles(rcContext*, int walkableClimb, rcHeightfield& field) {
  cakeshop_nav_filter_low_hanging(field.object, walkableClimb);
}
void rcFilterLedgeSpans(rcContext*, int walkableHeight, int walkableClimb, rcHeightfield& field) {
  cakeshop_nav_filter_ledges(field.object, walkableHeight, walkableClimb);
}
void rcFilterWalkableLowHeightSpans(rcContext*, int walkableHeight, rcHeightfield& field) {
  cakeshop_nav_filter_low_height(field.object, walkableHeight);
}
// Both fields must have been allocated beforehand: the module reads one object and fills the
// other, and only their ids are passed.
bool rcBuildCompactHeightfield(rcContext*, int walkableHeight, int walkableClimb, rcHeightfield& field,
                               rcCompactHeightfield& compact) {
  return cakeshop_nav_build_compact(field.object, compact.object, walkableHeight, walkableClimb) != 0;
}
void rcMarkConvexPolyArea(rcContext*, const float* verts, int vertCount, float hmin, float hmax, unsigned char area,
                          rcCompactHeightfield& compact) {
  cakeshop_nav_mark_convex(compact.object, verts, vertCount, hmin, hmax, area);
}
bool rcErodeWalkableArea(rcContext*, int radius, rcCompactHeightfield& compact) {
  return cakeshop_nav_erode(compact.object, radius) != 0;
}

// The module builds the whole set on its side and returns the number of layers, or a negative
// number on failure, in which case layers is left untouched. On success its array pointer is
// overwritten, so the set should come in empty.
bool rcBuildHeightfieldLayers(rcContext*, rcCompactHeightfield& compact, int borderSize, int walkableHeight,
                              rcHeightfieldLayerSet& layers) {
  int set = 0;
  const int count = cakeshop_nav_build_layers(compact.object, borderSize, walkableHeight, &set);
  if (count < 0) return false;
  // The trailing () zeroes every layer, so its array pointers start out null. A count of 0 gives
  // an empty array that can still be deleted.
  layers.layers = new rcHeightfieldLayer[static_cast<size_t>(count)]();
  layers.nlayers = count;
  for (int i = 0; i < count; ++i) {
    rcHeightfieldLayer& layer = layers.layers[i];
    int ints[8];
    float floats[8];
    // First pass: sizes and bounds only. The positions are an agreement with Recast.js: of the
    // floats, 0 to 2 are bmin, 3 to 5 bmax, 6 is cs and 7 is ch.
    cakeshop_nav_layer(set, i, ints, floats, nullptr, nullptr, nullptr);
    layer.width = ints[0];
    layer.height = ints[1];
    layer.minx = ints[2];
    layer.maxx = ints[3];
    layer.miny = ints[4];
    layer.maxy = ints[5];
    layer.hmin = ints[6];
    layer.hmax = ints[7];
    std::memcpy(layer.bmin, floats, sizeof layer.bmin);
    std::memcpy(layer.bmax, floats + 3, sizeof layer.bmax);
    layer.cs = floats[6];
    layer.ch = floats[7];
    // One byte per cell in each of the three arrays: a layer 48 wide and 32 high needs 1536 bytes
    // for each.
    const size_t cells = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    layer.heights = new unsigned char[cells];
    layer.areas = new unsigned char[cells];
    layer.cons = new unsigned char[cells];
    // Second pass: the arrays now have room for the cells. The ints and floats are written again,
    // but were already copied into the layer.
    cakeshop_nav_layer(set, i, ints, floats, layer.heights, layer.areas, layer.cons);
  }
  // Only now can the module's set go, as each layer was read from it by index. The layers keep
  // their own copies.
  cakeshop_nav_free_layers(set);
  return true;
}

// --- tile cache --------------------------------------------------------------------------------

dtStatus dtBuildTileCacheLayer(dtTileCacheCompressor*, dtTileCacheLayerHeader* header, const unsigned char* heights,
                               const unsigned char* areas, const unsigned char* cons, unsigned char** outData,
                               int* outDataSize) {
  // The module reads these by position, from tx at 0 to maxy at 10, so a field added or moved here
  // must be matched in Recast.js.
  const int ints[] = {header->tx,    header->ty,     header->tlayer, header->hmin, header->hmax, header->width,
                      header->height, header->minx, header->maxx,   header->miny, header->maxy};
  const float floats[] = {header->bmin[0], header->bmin[1], header->bmin[2],
                          header->bmax[0], header->bmax[1], header->bmax[2]};
  // The module sets outData itself and returns the size in bytes; a negative size means failure,
  // and then outDataSize is not written.
  const int size = cakeshop_nav_build_layer(ints, floats, heights, areas, cons, outData);
  if (size < 0) return DT_FAILURE;
  *outDataSize = size;
  return DT_SUCCESS;
}

dtTileCache* dtAllocTileCache() { return new dtTileCache; }
void dtFreeTileCache(dtTileCache* cache) { delete cache; }
dtTileCache::~dtTileCache() { cakeshop_nav_free(object_); }

// The allocator and compressor are ignored, as the module works with its own. The nine floats and
// four ints are read by position, and an id of 0 means that no cache was made.
dtStatus dtTileCache::init(const dtTileCacheParams* params, dtTileCacheAlloc*, dtTileCacheCompressor*,
                           dtTileCacheMeshProcess* process) {
  const float floats[] = {params->orig[0],        params->orig[1],        params->orig[2],
                          params->cs,             params->ch,             params->walkableHeight,
                          params->walkableRadius, params->walkableClimb, params->maxSimplificationError};
  const int ints[] = {params->width, params->height, params->maxTiles, params->maxObstacles};
  object_ = cakeshop_nav_tile_cache(floats, ints, process);
  return object_ ? DT_SUCCESS : DT_FAILURE;
}

// The tile's ref is not reported: the last argument stays unwritten, so a caller must not read it.
dtStatus dtTileCache::addTile(unsigned char* data, int dataSize, unsigned char flags, dtCompressedTileRef*) {
  // The module keeps its own copy; with it, this one has been taken over.
  const dtStatus status = cakeshop_nav_add_tile(object_, data, dataSize, flags);
  // Ownership passes only on success and only with the flag: the caller must then leave data
  // alone. After a failure, or without the flag, freeing it is still the caller's task.
  if (!dtStatusFailed(status) && (flags & DT_COMPRESSEDTILE_FREE_DATA)) dtFree(data);
  return status;
}

// The module calls back into cakeshop_nav_process during this call, so the process given to init
// must still exist.
dtStatus dtTileCache::buildNavMeshTilesAt(int tx, int ty, dtNavMesh* navmesh) {
  return cakeshop_nav_build_tiles_at(object_, tx, ty, navmesh->object());
}

// The obstacle only reaches the mesh through later calls of update. Its ref is not reported, so
// the last argument stays unwritten.
dtStatus dtTileCache::addBoxObstacle(const float* center, const float* halfExtents, float yRadians, dtObstacleRef*) {
  return cakeshop_nav_add_box(object_, center, halfExtents, yRadians);
}

// The elapsed time is ignored. One call may do only part of the pending work, so a caller that
// needs the finished mesh repeats it until upToDate is true.
dtStatus dtTileCache::update(float, dtNavMesh* navmesh, bool* upToDate) {
  return cakeshop_nav_update(object_, navmesh->object(), upToDate);
}

// --- navigation mesh and queries ------------------------------------------------------------------

dtNavMesh* dtAllocNavMesh() { return new dtNavMesh; }
void dtFreeNavMesh(dtNavMesh* mesh) { delete mesh; }
dtNavMesh::~dtNavMesh() { cakeshop_nav_free(object_); }

dtStatus dtNavMesh::init(const dtNavMeshParams* params) {
  const float floats[] = {params->orig[0], params->orig[1], params->orig[2], params->tileWidth, params->tileHeight};
  object_ = cakeshop_nav_mesh(floats, params->maxTiles, params->maxPolys);
  return object_ ? DT_SUCCESS : DT_FAILURE;
}

// This counts slots, not tiles in use: a loop over getTile must expect some of them to be empty.
int dtNavMesh::getMaxTiles() const { return cakeshop_nav_max_tiles(object_); }

// Copies one tile out of the module into members that every call reuses, so the returned pointer
// and its arrays hold only until the next getTile. An empty slot gives a tile with a null header,
// not a null pointer.
const dtMeshTile* dtNavMesh::getTile(int i) const {
  int counts[2] = {0, 0};
  // Kept for getPolyRefBase, which is given only the tile and has to ask the module by index.
  tileIndex_ = i;
  if (static_cast<int>(cakeshop_nav_tile(object_, i, counts, nullptr, nullptr)) == -1) {
    tile_ = {nullptr, nullptr, nullptr};
    return &tile_;
  }
  // Counts of 12 polygons and 30 vertices make room for 12 dtPoly and 90 floats. Resizing can move
  // the storage, so tile_ takes its pointers only after this.
  polys_.resize(static_cast<size_t>(counts[0]));
  verts_.resize(static_cast<size_t>(counts[1]) * 3);
  cakeshop_nav_tile(object_, i, counts, polys_.data(), verts_.data());
  header_ = {counts[0], counts[1]};
  tile_ = {&header_, polys_.data(), verts_.data()};
  return &tile_;
}

// Answers only for the tile last returned by getTile, as no other is remembered; a different or
// empty tile gives 0, the ref that names no polygon. The counts are required by the call and
// dropped.
dtPolyRef dtNavMesh::getPolyRefBase(const dtMeshTile* tile) const {
  if (tile != &tile_ || !tile->header) return 0;
  int counts[2];
  return cakeshop_nav_tile(object_, tileIndex_, counts, nullptr, nullptr);
}

dtNavMeshQuery* dtAllocNavMeshQuery() { return new dtNavMeshQuery; }
void dtFreeNavMeshQuery(dtNavMeshQuery* query) { delete query; }
dtNavMeshQuery::~dtNavMeshQuery() { cakeshop_nav_free(object_); }

dtStatus dtNavMeshQuery::init(const dtNavMesh* mesh, int maxNodes) {
  object_ = cakeshop_nav_query(mesh->object(), maxNodes);
  return object_ ? DT_SUCCESS : DT_FAILURE;
}

// Only the filter's two flag masks reach the module. Success does not mean that a polygon was
// found: with none inside the box nearestRef is 0, so callers check that as well.
dtStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* halfExtents, const dtQueryFilter* filter,
                                         dtPolyRef* nearestRef, float* nearestPoint) const {
  return cakeshop_nav_nearest(object_, center, halfExtents, filter->getIncludeFlags(), filter->getExcludeFlags(),
                              nearestRef, nearestPoint);
}

// --- crowd -----------------------------------------------------------------------------------

namespace {

// Agent parameters as flat arrays, which can be copied into the module's memory without it knowing
// the layout of dtCrowdAgentParams. Pack fixes the order, and Recast.js must read the same one.
struct AgentParams {
  float floats[7];
  unsigned char bytes[3];
};

AgentParams Pack(const dtCrowdAgentParams& p) {
  return {{p.radius, p.height, p.maxAcceleration, p.maxSpeed, p.collisionQueryRange, p.pathOptimizationRange,
           p.separationWeight},
          {p.updateFlags, p.obstacleAvoidanceType, p.queryFilterType}};
}

}  // namespace

dtCrowd* dtAllocCrowd() { return new dtCrowd; }
void dtFreeCrowd(dtCrowd* crowd) { delete crowd; }
dtCrowd::~dtCrowd() { cakeshop_nav_free(object_); }

// agents_ gets one slot per possible agent and is not resized afterwards, so pointers from
// getAgent stay valid while the crowd lives, unless init runs again. maxAgents must not be
// negative, as the cast would make it huge.
bool dtCrowd::init(int maxAgents, float maxAgentRadius, dtNavMesh* nav) {
  object_ = cakeshop_nav_crowd(maxAgents, maxAgentRadius, nav->object());
  agents_.assign(static_cast<size_t>(maxAgents), dtCrowdAgent{});
  return object_ != 0;
}

// The result is the agent's index, which the other calls take, or -1 if the crowd has no free
// place.
int dtCrowd::addAgent(const float* pos, const dtCrowdAgentParams* params) {
  const AgentParams p = Pack(*params);
  return cakeshop_nav_crowd_add(object_, pos, p.floats, p.bytes);
}

// Sends the full set of parameters, so a caller changing one value must fill in the others too.
void dtCrowd::updateAgentParameters(int index, const dtCrowdAgentParams* params) {
  const AgentParams p = Pack(*params);
  cakeshop_nav_crowd_params(object_, index, p.floats, p.bytes);
}

void dtCrowd::removeAgent(int index) { cakeshop_nav_crowd_remove(object_, index); }

// The ref and the position belong together, as findNearestPoly gives them. True means that the
// request was accepted; the path is worked out in later updates.
bool dtCrowd::requestMoveTarget(int index, dtPolyRef ref, const float* pos) {
  return cakeshop_nav_crowd_request(object_, index, ref, pos) != 0;
}

bool dtCrowd::resetMoveTarget(int index) { return cakeshop_nav_crowd_reset(object_, index) != 0; }

// Refreshes this side's copy of one agent and returns it. The copy does not follow the crowd:
// after an update, getAgent must be called again to see the new position and velocity.
const dtCrowdAgent* dtCrowd::getAgent(int index) {
  if (index < 0 || static_cast<size_t>(index) >= agents_.size()) return nullptr;
  dtCrowdAgent& agent = agents_[static_cast<size_t>(index)];
  unsigned char bytes[4];
  // Three floats of position, three of velocity, then three per corner: with 4 corners that makes
  // 18. All corner slots are copied, but only the first ncorners mean anything.
  float floats[6 + DT_CROWDAGENT_MAX_CORNERS * 3];
  cakeshop_nav_crowd_agent(object_, index, bytes, floats);
  agent.state = bytes[0];
  agent.targetState = bytes[1];
  agent.nneis = bytes[2];
  agent.ncorners = bytes[3];
  std::memcpy(agent.npos, floats, sizeof agent.npos);
  std::memcpy(agent.vel, floats + 3, sizeof agent.vel);
  std::memcpy(agent.cornerVerts, floats + 6, sizeof agent.cornerVerts);
  return &agent;
}

// Every idx shares the one avoidance_ member, so a second call overwrites what the first returned.
// To change a setting, copy the result, edit the copy and pass it to setObstacleAvoidanceParams.
const dtObstacleAvoidanceParams* dtCrowd::getObstacleAvoidanceParams(int idx) {
  float floats[6];
  unsigned char bytes[4];
  cakeshop_nav_crowd_avoidance(object_, idx, floats, bytes);
  avoidance_ = {floats[0], floats[1], floats[2], floats[3], floats[4], floats[5],
                bytes[0], bytes[1], bytes[2], bytes[3]};
  return &avoidance_;
}

void dtCrowd::setObstacleAvoidanceParams(int idx, const dtObstacleAvoidanceParams* p) {
  // The same order as getObstacleAvoidanceParams unpacks; the two must change together.
  const float floats[6] = {p->velBias, p->weightDesVel, p->weightCurVel, p->weightSide, p->weightToi, p->horizTime};
  const unsigned char bytes[4] = {p->gridSize, p->adaptiveDivs, p->adaptiveRings, p->adaptiveDepth};
  cakeshop_nav_crowd_set_avoidance(object_, idx, floats, bytes);
}

// The filter lives on this side, so its flags are sent with each update, and a change to them
// counts from the next one. The debug info is never filled in.
void dtCrowd::update(float dt, dtCrowdAgentDebugInfo*) {
  cakeshop_nav_crowd_update(object_, dt, filter_.getIncludeFlags(), filter_.getExcludeFlags());
}
