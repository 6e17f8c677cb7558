/*
 * Turns a Mesh into GPU buffers ready for instanced drawing. Upload gathers positions, normals,
 * uvs and colours into GpuVertex records, fills in missing normals, averages normals by position
 * for the outline, welds equal corners and sends the result to a vertex array with its two
 * buffers. The order matters: the weld compares both normals, so they must be final before it
 * runs. The working lists live in one scratch per thread, so each step must leave alone the lists
 * a caller is still using.
 */
#include "platform/render/GpuMesh.h"

#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuVertex.h"
#include "platform/render/InstanceData.h"
#include "platform/render/Mesh.h"
#include "platform/render/VertexLayout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Positions closer than this count as one corner for the outline normal.
constexpr float kWeldGrid = 1e-4f;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Normals closer than this (per axis) light a vertex the same: one corner.
constexpr float kNormalGrid = 1.0f / 1024.0f;

// What tells two vertices apart on screen: the same position, uv and colour, and
// normals within the grid.
struct WeldKey {
  std::array<int32_t, 12> v;
  bool operator<(const WeldKey& o) const { return v < o.v; }
  bool operator==(const WeldKey& o) const { return v == o.v; }
};

// Reused between uploads so that a mesh changing every step does not allocate.
struct Scratch {
  std::vector<GpuVertex> vertices;
  std::vector<uint32_t> order;
  std::vector<glm::ivec3> cells;
  std::vector<uint32_t> indices;
  std::vector<WeldKey> keys;  // the welding's own
  std::vector<uint32_t> leader, remap;
};

// One per thread, so uploads on different threads do not share lists. Upload holds vertices and
// indices across its calls; the helpers overwrite order, cells, keys, leader and remap.
Scratch& TheScratch() {
  static thread_local Scratch scratch;
  return scratch;
}

// Sums the face normal of each triangle into its three corners, then normalises. Triangles with an
// index past the end are skipped, and a vertex that no triangle gave a direction points up.
void ComputeSmoothNormals(std::vector<GpuVertex>& out, std::span<const uint32_t> indices) {
  for (GpuVertex& v : out) v.normal = glm::vec3(0.0f);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= out.size() || b >= out.size() || c >= out.size()) continue;
    // Not normalised: larger triangles weigh more.
    glm::vec3 n = glm::cross(out[b].position - out[a].position, out[c].position - out[a].position);
    out[a].normal += n;
    out[b].normal += n;
    out[c].normal += n;
  }
  for (GpuVertex& v : out) {
    float len = glm::length(v.normal);
    v.normal = len > 0.0f ? v.normal / len : glm::vec3(0, 1, 0);
  }
}

// Every vertex gets the average normal of all vertices at its position.
void ComputeOutlineNormals(std::vector<GpuVertex>& out, Scratch& s) {
  const size_t n = out.size();
  s.cells.resize(n);
  s.order.resize(n);
  for (size_t i = 0; i < n; ++i) {
    s.cells[i] = glm::ivec3(glm::round(out[i].position / kWeldGrid));
    s.order[i] = static_cast<uint32_t>(i);
  }
  auto less = [&](uint32_t a, uint32_t b) {
    const glm::ivec3 &p = s.cells[a], &q = s.cells[b];
    return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
  };
  std::sort(s.order.begin(), s.order.end(), less);
  for (size_t begin = 0; begin < n;) {
    size_t end = begin + 1;
    while (end < n && s.cells[s.order[end]] == s.cells[s.order[begin]]) ++end;
    glm::vec3 sum(0.0f);
    for (size_t k = begin; k < end; ++k) sum += out[s.order[k]].normal;
    float len = glm::length(sum);
    // At a cube's corner (1,0,0), (0,1,0) and (0,0,1) sum to length 1.73 and share
    // (0.58,0.58,0.58). Normals that cancel out, as on a two-sided sheet, leave no direction, so
    // one member's own normal serves the group.
    glm::vec3 shared = len > 1e-6f ? sum / len : out[s.order[begin]].normal;
    for (size_t k = begin; k < end; ++k) out[s.order[k]].outlineNormal = shared;
    begin = end;
  }
}

int32_t Bits(float f) {
  f += 0.0f;  // -0 and +0 are one value
  int32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Positions and uvs count bit for bit, normals by grid cell, and the four colour bytes as one
// integer.
WeldKey KeyOf(const GpuVertex& v) {
  const glm::ivec3 n(glm::round(v.normal / kNormalGrid)), o(glm::round(v.outlineNormal / kNormalGrid));
  uint32_t c;
  std::memcpy(&c, v.color, sizeof c);
  return {{Bits(v.position.x), Bits(v.position.y), Bits(v.position.z), n.x, n.y, n.z, Bits(v.uv.x), Bits(v.uv.y),
           static_cast<int32_t>(c), o.x, o.y, o.z}};
}

}  // namespace

// Sorts vertex numbers by key, takes each group's lowest number as its leader, packs the leaders
// to the front of `vertices` and writes the renumbered indices to `out`. Indices past the vertices
// pass through unchanged.
void WeldCorners(std::vector<GpuVertex>& vertices, std::span<const uint32_t> indices, std::vector<uint32_t>& out) {
  Scratch& s = TheScratch();
  const size_t n = vertices.size();
  s.keys.resize(n);
  s.order.resize(n);
  for (size_t i = 0; i < n; ++i) {
    s.keys[i] = KeyOf(vertices[i]);
    s.order[i] = static_cast<uint32_t>(i);
  }
  std::sort(s.order.begin(), s.order.end(), [&s](uint32_t a, uint32_t b) {
    // The tie on index makes a group's first entry its lowest number, which the packing below
    // relies on.
    return s.keys[a] < s.keys[b] || (s.keys[a] == s.keys[b] && a < b);
  });
  // Every vertex points at the first of its kind...
  s.leader.resize(n);
  for (size_t begin = 0; begin < n;) {
    size_t end = begin + 1;
    while (end < n && s.keys[s.order[end]] == s.keys[s.order[begin]]) ++end;
    for (size_t k = begin; k < end; ++k) s.leader[s.order[k]] = s.order[begin];
    begin = end;
  }
  // ...and the firsts keep their order, packed to the front.
  s.remap.assign(n, UINT32_MAX);
  uint32_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t first = s.leader[i];
    if (s.remap[first] == UINT32_MAX) {
      s.remap[first] = kept;
      // A leader is met before its copies, so kept never passes i and no leader still to be moved
      // is overwritten. With vertices A B A C the leaders are 0 1 0 3, remap becomes 0 1 0 2, and
      // C moves to slot 2.
      vertices[kept++] = vertices[first];
    }
    s.remap[i] = s.remap[first];
  }
  vertices.resize(kept);
  out.resize(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) out[i] = indices[i] < n ? s.remap[indices[i]] : indices[i];
}

void GpuVertex::SetAttributes() {
  SetVertexAttributes(sizeof(GpuVertex), {{0, 3, GL_FLOAT, false, offsetof(GpuVertex, position)},
                                          {1, 3, GL_FLOAT, false, offsetof(GpuVertex, normal)},
                                          {2, 2, GL_FLOAT, false, offsetof(GpuVertex, uv)},
                                          {3, 4, GL_UNSIGNED_BYTE, true, offsetof(GpuVertex, color)},
                                          {4, 3, GL_FLOAT, false, offsetof(GpuVertex, outlineNormal)}});
}

GpuMesh::~GpuMesh() { Release(); }

GpuMesh::GpuMesh(GpuMesh&& other) noexcept { *this = std::move(other); }

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
  if (this != &other) {
    Release();
    // Taking the names leaves zeros behind, so the other mesh's destructor deletes nothing.
    vao_ = std::exchange(other.vao_, 0);
    vbo_ = std::exchange(other.vbo_, 0);
    ibo_ = std::exchange(other.ibo_, 0);
    vertexCount_ = std::exchange(other.vertexCount_, 0);
    indexCount_ = std::exchange(other.indexCount_, 0);
    uploads_ = std::exchange(other.uploads_, 0);
    revision_ = other.revision_;
    bounds_ = other.bounds_;
  }
  return *this;
}

// Forgets the names even with no context to delete them on. uploads_ is kept, so an upload after
// this counts as a repeat.
void GpuMesh::Release() {
  if (GlProgram::HasCurrentContext()) {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  vertexCount_ = indexCount_ = 0;
}

void GpuMesh::Upload(const Mesh& mesh, std::span<const glm::vec3> positions, std::span<const glm::vec3> normals) {
  const size_t n = mesh.vertices.size();
  // A triangle that points past the vertices would make the GPU read outside the buffer.
  const bool indicesValid =
      std::all_of(mesh.indices.begin(), mesh.indices.end(), [n](uint32_t i) { return i < n; });
  // A span of the wrong length, empty included, gives way to the mesh's own data; normals found in
  // neither place are computed from the triangles below.
  if (positions.size() != n) positions = mesh.vertices;
  if (normals.size() != n) normals = mesh.normals.size() == n ? std::span<const glm::vec3>(mesh.normals)
                                                              : std::span<const glm::vec3>();
  Scratch& s = TheScratch();
  s.vertices.resize(n);
  bounds_ = Bounds{};
  for (size_t i = 0; i < n; ++i) {
    GpuVertex& v = s.vertices[i];
    v.position = positions[i];
    v.normal = normals.empty() ? glm::vec3(0, 1, 0) : normals[i];
    v.uv = mesh.uvs.size() == n ? mesh.uvs[i] : glm::vec2(0.0f);
    glm::vec4 c = mesh.colors.size() == n ? mesh.colors[i] : glm::vec4(1.0f);
    v.color[0] = ToByte(c.x);
    v.color[1] = ToByte(c.y);
    v.color[2] = ToByte(c.z);
    v.color[3] = ToByte(c.w);
    // The first vertex starts the box, so the origin is not drawn in; an empty mesh keeps the zero
    // box.
    bounds_.min = i == 0 ? v.position : glm::min(bounds_.min, v.position);
    bounds_.max = i == 0 ? v.position : glm::max(bounds_.max, v.position);
  }
  if (normals.empty()) ComputeSmoothNormals(s.vertices, mesh.indices);
  averageColor_ = glm::vec4(1.0f);
  if (mesh.colors.size() == n && indicesValid) {
    glm::vec4 sum(0.0f);
    float area = 0.0f;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
      const float w = glm::length(glm::cross(positions[b] - positions[a], positions[c] - positions[a]));
      // w is twice the triangle's area, a factor that cancels in the division. Triangles with w 2
      // and 6 and mean reds 1 and 0 average to 2 / 8 = 0.25.
      sum += (mesh.colors[a] + mesh.colors[b] + mesh.colors[c]) * (w / 3.0f);
      area += w;
    }
    if (area > 0.0f) averageColor_ = sum / area;
  }
  ComputeOutlineNormals(s.vertices, s);
  std::span<const uint32_t> indices = mesh.indices;
  // Only a mesh whose every triangle has corners of its own: a mesh that already
  // shares them (the icing layers change every frame) is left as it is.
  if (indicesValid && mesh.indices.size() == n && n > 3) {
    // A flat-shaded cube of 36 corners comes down to 24, four per face, if uv and colour agree
    // where a face's two triangles meet.
    WeldCorners(s.vertices, mesh.indices, s.indices);
    indices = s.indices;
  }
  const size_t kept = s.vertices.size();

  const bool first = vao_ == 0;
  if (first) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array remembers the index buffer bound while it is current, so later uploads bind
    // only the array and vbo_.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    GpuVertex::SetAttributes();
    for (unsigned a = 0; a < InstanceData::kAttributeCount; ++a) {
      glEnableVertexAttribArray(InstanceData::kFirstAttribute + a);
      glVertexAttribDivisor(InstanceData::kFirstAttribute + a, 1);
    }
  } else {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  }
  // A mesh uploaded a second time is one that changes: keep it in dynamic memory.
  const GLenum usage = uploads_ > 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const auto vertexBytes = static_cast<GLsizeiptr>(kept * sizeof(GpuVertex));
  // With an unchanged size the storage is reused and only its contents replaced; another size
  // allocates anew.
  if (!first && static_cast<size_t>(vertexCount_) == kept)
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, s.vertices.data());
  else
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, s.vertices.data(), usage);
  const auto indexBytes = static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t));
  if (!first && static_cast<size_t>(indexCount_) == indices.size())
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
  else
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices.data(), usage);
  // Unbound so that a later index buffer binding does not land in this array.
  glBindVertexArray(0);
  vertexCount_ = static_cast<int>(kept);
  // Whole triangles only: 7 indices count as 6. A single index out of range sets the count to 0.
  indexCount_ = indicesValid ? static_cast<int>(mesh.indices.size() / 3 * 3) : 0;
  ++uploads_;
}

}  // namespace platform
