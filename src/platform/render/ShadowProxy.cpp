/*
 * Splits a mesh into connected parts and produces, for the largest of them, a matrix that
 * stretches one shared unit prism around each. Build runs a union-find over the vertices: those in
 * the same grid cell are joined first, then the corners of each triangle, and each resulting root
 * gathers a bounding box. The boxes are sorted by longest side and passed to Around until a count
 * or size limit ends the loop. The working arrays are thread-local and refilled by each Build, so
 * nothing in them carries meaning between calls.
 */
#include "platform/render/ShadowProxy.h"

#include "platform/render/Bounds.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace platform {

namespace {

constexpr float kWeldGrid = 1e-4f;  // positions closer than this join two parts
constexpr float kSide = 0.5f;       // the prism's outline in its unit box: sides at 0.5,
constexpr float kCut = 0.3f;        // corners cut from (0.5, 0.5) to (0.5, 0.3)

// parent, order, cells and boxOf hold one entry per vertex; boxOf is filled only at root vertices.
struct Parts {
  std::vector<uint32_t> parent;
  std::vector<uint32_t> order;
  std::vector<glm::ivec3> cells;
  std::vector<int> boxOf;
  std::vector<Bounds> boxes;
  // Points each visited vertex at its grandparent while climbing, which shortens later lookups.
  uint32_t Find(uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  void Join(uint32_t a, uint32_t b) {
    a = Find(a);
    b = Find(b);
    // The lower index becomes the root, so links lead only downwards and cannot form a loop.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
};

// Thin parts (a plate, a disc) keep a little thickness, so their prism has sides.
constexpr float kThinnest = 0.01f;

}  // namespace

Mesh ShadowProxy::UnitPrism() {
  const glm::vec2 ring[8] = {{kSide, -kCut}, {kSide, kCut}, {kCut, kSide}, {-kCut, kSide},
                             {-kSide, kCut}, {-kSide, -kCut}, {-kCut, -kSide}, {kCut, -kSide}};
  Mesh m;
  m.name = "ShadowPrism";
  for (float y : {-0.5f, 0.5f})
    for (const glm::vec2& p : ring) m.vertices.push_back({p.x, y, p.y});
  // Wound outward, as every mesh: the depth pass draws the faces turned to the light.
  for (uint32_t i = 0; i < 8; ++i) {
    const uint32_t j = (i + 1) % 8;
    // Two triangles per side: for i = 0 they are (0, 9, 1) and (0, 8, 9); i = 7 wraps back to
    // vertex 0.
    m.indices.insert(m.indices.end(), {i, 8 + j, j, i, 8 + i, 8 + j});
  }
  for (uint32_t i = 1; i + 1 < 8; ++i) {
    m.indices.insert(m.indices.end(), {0, i, i + 1});
    // The top fan runs opposite to the bottom one, so one faces up and the other down.
    m.indices.insert(m.indices.end(), {8, 8 + i + 1, 8 + i});
  }
  m.normals.assign(m.vertices.size(), glm::vec3(0, 1, 0));  // unused by the depth pass
  return m;
}

namespace {
}  // namespace

void ShadowProxy::Build(std::span<const glm::vec3> positions, std::span<const uint32_t> indices,
                        std::vector<glm::mat4>& out) {
  out.clear();
  const auto n = static_cast<uint32_t>(positions.size());
  if (n == 0 || indices.size() < 3) return;

  // Vertices at one place are one corner (flat-shaded meshes split them), then
  // every triangle joins its corners: what stays together is one part.
  static thread_local Parts parts;
  parts.parent.resize(n);
  std::iota(parts.parent.begin(), parts.parent.end(), 0u);
  std::vector<uint32_t>& order = parts.order;
  order.resize(n);
  std::iota(order.begin(), order.end(), 0u);
  std::vector<glm::ivec3>& cells = parts.cells;
  cells.resize(n);
  for (uint32_t i = 0; i < n; ++i) cells[i] = glm::ivec3(glm::round(positions[i] / kWeldGrid));
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const glm::ivec3 &p = cells[a], &q = cells[b];
    return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
  });
  // Sorting has put equal cells side by side, so comparing neighbours finds every shared position.
  for (size_t k = 1; k < order.size(); ++k)
    if (cells[order[k]] == cells[order[k - 1]]) parts.Join(order[k], order[k - 1]);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    // parent has only n entries, so a triangle naming a vertex beyond them is skipped.
    if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) continue;
    parts.Join(indices[t], indices[t + 1]);
    parts.Join(indices[t], indices[t + 2]);
  }

  std::vector<Bounds>& boxes = parts.boxes;
  boxes.clear();
  std::vector<int>& boxOf = parts.boxOf;
  boxOf.assign(n, -1);
  Bounds whole{positions[0], positions[0]};
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t root = parts.Find(i);
    if (boxOf[root] < 0) {
      boxOf[root] = static_cast<int>(boxes.size());
      boxes.push_back({positions[i], positions[i]});
    }
    Bounds& b = boxes[static_cast<size_t>(boxOf[root])];
    b.min = glm::min(b.min, positions[i]);
    b.max = glm::max(b.max, positions[i]);
    whole.min = glm::min(whole.min, positions[i]);
    whole.max = glm::max(whole.max, positions[i]);
  }
  auto largestSide = [](const Bounds& b) {
    const glm::vec3 s = b.Size();
    return std::max({s.x, s.y, s.z});
  };
  // A mesh 2 units long drops parts whose longest side is under 0.16.
  const float minSide = largestSide(whole) * kMinPartShare;
  std::sort(boxes.begin(), boxes.end(), [&](const Bounds& a, const Bounds& b) { return largestSide(a) > largestSide(b); });
  for (size_t i = 0; i < boxes.size() && i < static_cast<size_t>(kMaxParts); ++i) {
    // The order is descending, so the first small box ends the loop; the largest part is kept
    // regardless.
    if (i > 0 && largestSide(boxes[i]) < minSide) break;
    out.push_back(Around(boxes[i]));
  }
}

glm::mat4 ShadowProxy::Around(const Bounds& box) {
  const glm::vec3 size = glm::max(box.Size(), glm::vec3(kThinnest));
  glm::mat4 m(1.0f);
  m[0][0] = size.x;
  m[1][1] = size.y;
  m[2][2] = size.z;
  m[3] = glm::vec4(box.Center(), 1.0f);
  return m;
}

}  // namespace platform
