/*
 * Turns floor triangles and boxes into a Detour navigation mesh, cuts later boxes out of it and
 * answers queries on it. Build checks the input, sizes a grid of tiles, has BuildTiles fill a tile
 * cache with walkable layers, and then makes polygons from those layers. AddBoxObstacle queues
 * pieces of a box in that cache, and UpdateUntilDone rebuilds the tiles they touch. All state of a
 * built mesh sits in one Detour object, which is installed only when every step has succeeded, so
 * a null `detour_` means there is no mesh.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshProcess.h"
#include "platform/nav/NavTileCompressor.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kMaxLayersPerTile = 4;       // floors stacked over one tile (a room has one)
constexpr int kBorderPaddingCells = 3;     // extra cells around a tile so that its edges match its neighbours'
constexpr int kQueryNodes = 2048;          // search nodes of the graph queries
constexpr int kRefBits = 22;               // tile and polygon bits of a 32-bit polygon reference
constexpr int kMinPolyBits = 8;            // at least 256 polygons per tile
constexpr float kMaxSimplificationError = 1.3f;  // cells an outline may stray from the raw cell edge
constexpr int kPiecesPerUpdate = 8;        // the tile cache queues 64 tile rebuilds, a piece touches up to 8
constexpr int kMaxUpdateRounds = 1 << 16;  // each round rebuilds one tile; a guard, never reached
// The field starts just under a cell below the lowest floor: Recast rounds a floor up to
// the next cell, and from a whole cell below, rounding error would lift it a cell higher.
constexpr float kCellsBelowFloor = 0.99f;

// Nodes copies `vertCount` vertices into the fixed array of a NavNode without a bounds check, so
// the two limits have to agree.
static_assert(NavNode::kMaxVertices == DT_VERTS_PER_POLYGON);

// The free function is part of the type, so the deleter holds no state and one template serves all
// the Recast and Detour objects.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using LayerSetPtr = std::unique_ptr<rcHeightfieldLayerSet, Freer<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet>>;

// Build and BuildTiles index the floor arrays and divide by the cell sizes without further checks,
// so whatever they rely on is tested here first.
bool InputValid(const NavBuildInput& in) {
  if (in.floorIndices.empty() || in.floorIndices.size() % 3 != 0) return false;
  for (uint32_t i : in.floorIndices)
    if (i >= in.floorVertices.size()) return false;
  const bool sizes = in.agentRadius > 0.0f && in.agentHeight > 0.0f && in.agentMaxClimb >= 0.0f &&
                     in.cellSize > 0.0f && in.cellHeight > 0.0f;
  const bool slope = in.maxSlopeDegrees >= 0.0f && in.maxSlopeDegrees < 90.0f;
  // The upper limit exists because a tile layer's header stores its width and height in single
  // bytes.
  const bool tiles = in.tileCells >= 16 && in.tileCells <= 255;
  // Recast needs at least three cells of headroom to tell a floor from a ceiling.
  return sizes && slope && tiles && in.agentHeight / in.cellHeight >= 3.0f;
}

// The box's corners seen from above, turned by its yaw (local +x right, +z forward).
std::array<glm::vec3, 4> Corners(const NavBox& box) {
  const float yaw = glm::radians(box.yawDegrees);
  const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
  const glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
  const glm::vec3 x = right * box.halfExtents.x;
  const glm::vec3 z = forward * box.halfExtents.z;
  // The corners go round the outline, as a convex polygon needs; swapping two of them would make
  // the outline cross itself.
  return {box.center - x - z, box.center + x - z, box.center + x + z, box.center - x + z};
}

// Reaches the box down by the climb height: what stands on a floor covers that floor.
NavBox ReachDown(const NavBox& box, float climb) {
  // With centre height 0.5, half height 0.5 and climb 0.3, the bottom goes from 0 to -0.3 and the
  // top stays at 1, giving centre 0.35 and half height 0.65.
  const float bottom = box.center.y - box.halfExtents.y - climb;
  const float top = box.center.y + box.halfExtents.y;
  NavBox reached = box;
  reached.center.y = 0.5f * (bottom + top);
  reached.halfExtents.y = 0.5f * (top - bottom);
  return reached;
}

// Takes the floor under each build-time box out of the field. The boxes keep their true width
// here, because the erosion that follows adds the agent radius; AddBoxObstacle has to add it
// itself.
void MarkStaticObstacles(rcContext& ctx, const NavBuildInput& in, rcCompactHeightfield& field) {
  for (const NavBox& box : in.obstacles) {
    const NavBox reached = ReachDown(box, in.agentMaxClimb);
    std::array<float, 12> verts{};
    const auto corners = Corners(reached);
    for (size_t i = 0; i < corners.size(); ++i) {
      verts[i * 3 + 0] = corners[i].x;
      verts[i * 3 + 1] = corners[i].y;
      verts[i * 3 + 2] = corners[i].z;
    }
    const float hmin = reached.center.y - reached.halfExtents.y;
    const float hmax = reached.center.y + reached.halfExtents.y;
    // Only x and z of the corners shape the outline; the height range comes from hmin and hmax.
    rcMarkConvexPolyArea(&ctx, verts.data(), 4, hmin, hmax, RC_NULL_AREA, field);
  }
}

// Rounds up and keeps exact powers: 24 gives 32, 32 gives 32, and anything up to 1 gives 1.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

int Log2(int powerOfTwo) {
  int bits = 0;
  while ((1 << bits) < powerOfTwo) ++bits;
  return bits;
}

}  // namespace

// --- NavMesh -------------------------------------------------------------------------

NavMesh::NavMesh(Random& random) : random_(random) {}
NavMesh::~NavMesh() = default;

// What belongs to one built mesh and is replaced as a whole by the next Build. Members are
// destroyed in reverse order, so their order here matters.
struct NavMesh::Detour {
  // Declared before the cache that uses them, so that they outlive it.
  NavTileCompressor compressor;
  NavMeshProcess meshProcess;
  dtTileCacheAlloc alloc;
  std::unique_ptr<dtTileCache, Freer<dtTileCache, dtFreeTileCache>> tileCache{dtAllocTileCache()};
  std::unique_ptr<dtNavMesh, Freer<dtNavMesh, dtFreeNavMesh>> mesh{dtAllocNavMesh()};
  // Keeps a pointer to `mesh`, so it is declared after it and destroyed before it.
  std::unique_ptr<dtNavMeshQuery, Freer<dtNavMeshQuery, dtFreeNavMeshQuery>> query{dtAllocNavMeshQuery()};
  dtQueryFilter filter;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  float tileWorld = 0.0f;  // world units along a tile side
  int tilesX = 0;
  int tilesZ = 0;
};

bool NavMesh::built() const { return detour_ != nullptr; }
dtNavMesh* NavMesh::detourMesh() const { return detour_ ? detour_->mesh.get() : nullptr; }

bool NavMesh::Build(const NavBuildInput& input) {
  detour_.reset();
  obstaclePieces_ = 0;
  // Bumped before the input is checked, because the old mesh is already gone: even a failed Build
  // has to make the crowd drop its walkers' places.
  ++generation_;
  if (!InputValid(input)) return false;
  // Kept for BuildTiles, which reads the member, and for AddBoxObstacle, which later needs the
  // climb and the radius.
  input_ = input;

  auto d = std::make_unique<Detour>();
  // Bounds come from the indexed vertices alone, so a vertex that no triangle uses does not
  // enlarge the grid. InputValid guarantees the first index.
  glm::vec3 lo = input.floorVertices[input.floorIndices[0]];
  glm::vec3 hi = lo;
  for (uint32_t i : input.floorIndices) {
    lo = glm::min(lo, input.floorVertices[i]);
    hi = glm::max(hi, input.floorVertices[i]);
  }
  d->boundsMin = glm::vec3(lo.x, lo.y - kCellsBelowFloor * input.cellHeight, lo.z);
  d->boundsMax = glm::vec3(hi.x, hi.y + input.agentHeight + input.cellHeight, hi.z);
  d->tileWorld = static_cast<float>(input.tileCells) * input.cellSize;
  // Rounded up so that a partly covered tile counts: a floor 10 units wide with tiles of 4.8 gives
  // 2.08, hence 3 tiles. The minimum of 1 covers a floor with no extent along an axis.
  d->tilesX = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / d->tileWorld)));
  d->tilesZ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / d->tileWorld)));
  // Each stacked layer takes a tile slot of its own, so 3 by 2 tiles need 24 slots.
  const int maxTiles = d->tilesX * d->tilesZ * kMaxLayersPerTile;

  dtTileCacheParams cacheParams{};
  cacheParams.orig[0] = d->boundsMin.x;
  cacheParams.orig[1] = d->boundsMin.y;
  cacheParams.orig[2] = d->boundsMin.z;
  cacheParams.cs = input.cellSize;
  cacheParams.ch = input.cellHeight;
  cacheParams.width = input.tileCells;
  cacheParams.height = input.tileCells;
  cacheParams.walkableHeight = input.agentHeight;
  cacheParams.walkableRadius = input.agentRadius;
  cacheParams.walkableClimb = input.agentMaxClimb;
  cacheParams.maxSimplificationError = kMaxSimplificationError;
  cacheParams.maxTiles = maxTiles;
  cacheParams.maxObstacles = kMaxObstacles;
  // The cache keeps pointers to these three helpers. They live inside the heap-allocated Detour,
  // so their addresses hold when ownership moves to `detour_`.
  if (dtStatusFailed(d->tileCache->init(&cacheParams, &d->alloc, &d->compressor, &d->meshProcess))) return false;

  // Tile and polygon indices share the 22 bits. 24 slots round up to 32, taking 5 bits and leaving
  // 17 for polygons; 400 slots round up to 512, taking 9 and leaving 13, or 8192 polygons per
  // tile. Above 16384 slots fewer than 8 bits remain and the build fails.
  const int tileBits = Log2(NextPowerOfTwo(maxTiles));
  const int polyBits = kRefBits - tileBits;
  if (polyBits < kMinPolyBits) return false;
  dtNavMeshParams meshParams{};
  meshParams.orig[0] = d->boundsMin.x;
  meshParams.orig[1] = d->boundsMin.y;
  meshParams.orig[2] = d->boundsMin.z;
  meshParams.tileWidth = d->tileWorld;
  meshParams.tileHeight = d->tileWorld;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;
  if (dtStatusFailed(d->mesh->init(&meshParams))) return false;
  if (dtStatusFailed(d->query->init(d->mesh.get(), kQueryNodes))) return false;
  // A polygon passes when it has an included flag, so those that NavMeshProcess gave flags of 0
  // are not found by queries.
  d->filter.setIncludeFlags(NavMeshProcess::kWalkableFlag);
  d->filter.setExcludeFlags(0);

  if (!BuildTiles(*d)) return false;
  // Needs the layers that BuildTiles put into the cache; this step turns them into polygons,
  // running NavMeshProcess on each tile.
  for (int tz = 0; tz < d->tilesZ; ++tz)
    for (int tx = 0; tx < d->tilesX; ++tx)
      if (dtStatusFailed(d->tileCache->buildNavMeshTilesAt(tx, tz, d->mesh.get()))) return false;
  // Installed last: any earlier return destroys `d` and leaves the object without a mesh.
  detour_ = std::move(d);
  return true;
}

// Runs the Recast steps for one tile after another: rasterize the floor, filter it, cut out the
// boxes, erode by the agent radius, split into layers and store those in the cache. Returns false
// at the first failure; Build then discards the partly filled cache.
bool NavMesh::BuildTiles(Detour& d) {
  const NavBuildInput& in = input_;
  rcContext ctx(false);

  std::vector<float> verts;
  verts.reserve(in.floorVertices.size() * 3);
  for (const glm::vec3& v : in.floorVertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  std::vector<int> tris(in.floorIndices.begin(), in.floorIndices.end());
  const int triCount = static_cast<int>(tris.size() / 3);
  // Either winding counts as facing up: content need not care which way it wound a floor.
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
  // The upward part of a unit normal is the cosine of the slope, so a limit of 45 degrees asks for
  // at least 0.707.
  const float minUp = std::cos(glm::radians(in.maxSlopeDegrees));
  for (int t = 0; t < triCount; ++t) {
    const glm::vec3& a = in.floorVertices[in.floorIndices[t * 3]];
    const glm::vec3 n = glm::cross(in.floorVertices[in.floorIndices[t * 3 + 1]] - a,
                                   in.floorVertices[in.floorIndices[t * 3 + 2]] - a);
    // Zero for a triangle without area, which then stays unwalkable and is never divided by.
    const float len = glm::length(n);
    // The passage list may be shorter than the triangle list; triangles past its end are ordinary
    // floor.
    const bool passage = static_cast<size_t>(t) < in.floorPassage.size() && in.floorPassage[static_cast<size_t>(t)];
    // Recast keeps the higher area where floors overlap: ordinary floor wins over passage.
    if (len > 0.0f && std::abs(n.y) / len >= minUp) areas[t] = passage ? NavMeshProcess::kPassageArea : RC_WALKABLE_AREA;
  }

  const float cs = in.cellSize;
  const float ch = in.cellHeight;
  // Height and radius round up and climb rounds down, so the agent is never taken for smaller or
  // more able than it is. With cells 0.2 high, a height of 1.7 becomes 9 cells and a climb of 0.5
  // becomes 2.
  const int walkableHeight = static_cast<int>(std::ceil(in.agentHeight / ch));
  const int walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cs));
  // The erosion eats inwards from the edge of the field, so the border must be wider than the
  // radius to keep that out of the tile itself. A radius of 3 cells gives a border of 6, and a
  // 48-cell tile a field of 60.
  const int border = walkableRadius + kBorderPaddingCells;
  const int fieldCells = in.tileCells + 2 * border;

  for (int tz = 0; tz < d.tilesZ; ++tz) {
    for (int tx = 0; tx < d.tilesX; ++tx) {
      // The field starts one border outside the tile in x and z, overlapping its neighbours, while
      // its height range is the same for all tiles.
      const float bmin[3] = {d.boundsMin.x + static_cast<float>(tx) * d.tileWorld - static_cast<float>(border) * cs,
                             d.boundsMin.y,
                             d.boundsMin.z + static_cast<float>(tz) * d.tileWorld - static_cast<float>(border) * cs};
      const float span = d.tileWorld + 2.0f * static_cast<float>(border) * cs;
      const float bmax[3] = {bmin[0] + span, d.boundsMax.y, bmin[2] + span};

      HeightfieldPtr solid(rcAllocHeightfield());
      if (!solid || !rcCreateHeightfield(&ctx, *solid, fieldCells, fieldCells, bmin, bmax, cs, ch)) return false;
      if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(in.floorVertices.size()), tris.data(),
                                areas.data(), triCount, *solid, walkableClimb))
        return false;
      // The order matters: this filter can make a low step walkable, while the next two only take
      // walkability away. Run after them, it could bring back spans they had rejected.
      rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
      rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *solid);
      rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

      CompactPtr field(rcAllocCompactHeightfield());
      if (!field || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *field)) return false;
      // Marked before the erosion, so that walkers keep their radius from the boxes as from walls.
      MarkStaticObstacles(ctx, in, *field);
      if (!rcErodeWalkableArea(&ctx, walkableRadius, *field)) return false;

      LayerSetPtr layers(rcAllocHeightfieldLayerSet());
      if (!layers || !rcBuildHeightfieldLayers(&ctx, *field, border, walkableHeight, *layers)) return false;
      // Layers beyond the limit are left out without an error; the cache was sized for this many
      // per tile.
      for (int i = 0; i < std::min(layers->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour's second grid axis is the world's z, as are the miny and maxy cells below.
        header.ty = tz;
        header.tlayer = i;
        std::copy(layer.bmin, layer.bmin + 3, header.bmin);
        std::copy(layer.bmax, layer.bmax + 3, header.bmax);
        // The layer comes without the border, so its size is that of the tile and fits a byte
        // thanks to the limit in InputValid.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&d.compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &dataSize)))
          return false;
        // With this flag the cache owns `data` once the call succeeds; on failure it is still ours
        // and has to be freed here.
        if (dtStatusFailed(d.tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(data);
          return false;
        }
      }
    }
  }
  return true;
}

// Cuts the box out in pieces and returns true only once the affected tiles are rebuilt.
bool NavMesh::AddBoxObstacle(const NavBox& box) {
  if (!detour_) return false;
  // The cached floor was eroded during the build and is not eroded again, so the radius is added
  // to the box instead.
  NavBox grown = ReachDown(box, input_.agentMaxClimb);
  grown.halfExtents.x += input_.agentRadius;
  grown.halfExtents.z += input_.agentRadius;

  // The tile cache marks an obstacle into at most 8 tiles; pieces no wider than half
  // a tile touch at most 2 × 2, so a box of any size is cut out whole.
  const float maxPiece = 0.5f * detour_->tileWorld;
  // With tiles of 4.8 a piece may be 2.4 wide. A box of half width 1.0 and radius 0.4 is 2.8 wide,
  // so it becomes 2 pieces of half width 0.7.
  const int piecesX = std::max(1, static_cast<int>(std::ceil(2.0f * grown.halfExtents.x / maxPiece)));
  const int piecesZ = std::max(1, static_cast<int>(std::ceil(2.0f * grown.halfExtents.z / maxPiece)));
  // Tested before anything is queued, so a box refused for the limit leaves the graph as it was.
  if (obstaclePieces_ + piecesX * piecesZ > kMaxObstacles) return false;

  const float yaw = glm::radians(grown.yawDegrees);
  const glm::vec3 right(std::cos(yaw), 0.0f, -std::sin(yaw));
  const glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
  const glm::vec3 pieceHalf(grown.halfExtents.x / static_cast<float>(piecesX), grown.halfExtents.y,
                            grown.halfExtents.z / static_cast<float>(piecesZ));
  int queued = 0;
  for (int iz = 0; iz < piecesZ; ++iz) {
    for (int ix = 0; ix < piecesX; ++ix) {
      // Centres of equal pieces along the box's own axis: for half width 1.4 in 2 pieces they lie
      // at -0.7 and 0.7, and are then turned by the yaw.
      const float offsetX = -grown.halfExtents.x + static_cast<float>(2 * ix + 1) * pieceHalf.x;
      const float offsetZ = -grown.halfExtents.z + static_cast<float>(2 * iz + 1) * pieceHalf.z;
      const glm::vec3 center = grown.center + right * offsetX + forward * offsetZ;
      const float c[3] = {center.x, center.y, center.z};
      const float h[3] = {pieceHalf.x, pieceHalf.y, pieceHalf.z};
      // The tile cache turns a box the same way as the game's yaw.
      if (dtStatusFailed(detour_->tileCache->addBoxObstacle(c, h, yaw, nullptr))) return false;
      ++obstaclePieces_;
      if (++queued % kPiecesPerUpdate == 0 && !UpdateUntilDone()) return false;
    }
  }
  // Handles the pieces queued since the last full group of eight.
  return UpdateUntilDone();
}

// Needs a mesh. One call of the cache's update rebuilds at most one tile, so it is repeated until
// the cache reports that nothing is pending.
bool NavMesh::UpdateUntilDone() {
  for (int round = 0; round < kMaxUpdateRounds; ++round) {
    bool upToDate = false;
    if (dtStatusFailed(detour_->tileCache->update(0.0f, detour_->mesh.get(), &upToDate))) return false;
    if (upToDate) return true;
  }
  return false;
}

// --- queries ---------------------------------------------------------------------------

std::vector<NavNode> NavMesh::Nodes() const {
  std::vector<NavNode> nodes;
  if (!detour_) return nodes;
  const dtNavMesh& mesh = *detour_->mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // The loop runs over tile slots, and a slot without a header holds no tile.
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Leaves out off-mesh connections, which are links and not surfaces.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      NavNode node;
      // The polygon index occupies the lowest bits of a reference and is zero in the base, so
      // OR-ing it in gives the full reference.
      node.id = base | static_cast<dtPolyRef>(p);
      // Unwalkable polygons are returned as well; callers that want floor have to test this.
      node.walkable = (poly.flags & NavMeshProcess::kWalkableFlag) != 0;
      node.passage = (poly.flags & NavMeshProcess::kPassageFlag) != 0;
      node.vertexCount = poly.vertCount;
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* xyz = &tile->verts[poly.verts[v] * 3];
        node.vertices[v] = glm::vec3(xyz[0], xyz[1], xyz[2]);
      }
      nodes.push_back(node);
    }
  }
  return nodes;
}

uint64_t NavMesh::NearestNode(const glm::vec3& point, glm::vec3* nearest) const {
  if (!detour_) return 0;
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {kSearchHalfExtents.x, kSearchHalfExtents.y, kSearchHalfExtents.z};
  dtPolyRef ref = 0;
  float closest[3] = {point.x, point.y, point.z};
  // Detour also reports success when nothing lies in the search box. `ref` then stays 0 and
  // `nearest` is not written.
  if (dtStatusFailed(detour_->query->findNearestPoly(center, extents, &detour_->filter, &ref, closest))) return 0;
  if (ref && nearest) *nearest = glm::vec3(closest[0], closest[1], closest[2]);
  return ref;
}

}  // namespace platform
