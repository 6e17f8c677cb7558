// What the navigation mesh does the same over either backend: the nodes' geometry and
// the random points drawn on them.
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavSystem.h"
#include "platform/random/Random.h"

#include <algorithm>

namespace platform {

// --- NavNode -------------------------------------------------------------------------

glm::vec3 NavNode::Center() const {
  // Without vertices the result is the origin, which avoids dividing by zero.
  glm::vec3 sum(0.0f);
  for (int i = 0; i < vertexCount; ++i) sum += vertices[i];
  return vertexCount > 0 ? sum / static_cast<float>(vertexCount) : sum;
}

// Sums a fan of triangles from the first vertex. The lengths are taken in 3D, so a slope counts
// with its true surface.
float NavNode::Area() const {
  float area = 0.0f;
  for (int i = 2; i < vertexCount; ++i)
    area += 0.5f * glm::length(glm::cross(vertices[i - 1] - vertices[0], vertices[i] - vertices[0]));
  return area;
}

bool NavNode::ContainsXZ(const glm::vec3& point) const {
  // Convex: the point is inside when it is on the same side of every edge.
  constexpr float kOnEdge = 1e-4f;
  bool left = false;
  bool right = false;
  for (int i = 0; i < vertexCount; ++i) {
    const glm::vec3& a = vertices[i];
    const glm::vec3& b = vertices[(i + 1) % vertexCount];
    // The sign tells on which side of the edge the point lies in the xz plane; heights play no
    // part.
    const float side = (b.x - a.x) * (point.z - a.z) - (b.z - a.z) * (point.x - a.x);
    if (side > kOnEdge) left = true;
    if (side < -kOnEdge) right = true;
  }
  // Accepts either winding, and a point on an edge counts as inside.
  return vertexCount >= 3 && !(left && right);
}

// --- NavMesh -------------------------------------------------------------------------

NavMesh& NavMesh::Of(World& world) { return NavSystem::Of(world).mesh(); }

glm::vec3 NavMesh::RandomPointOnNode(const NavNode& node) const {
  if (node.vertexCount < 3) return node.Center();
  // A triangle of the fan picked by its area, then a uniform point in it.
  const glm::vec3& a = node.vertices[0];
  float total = 0.0f;
  std::array<float, NavNode::kMaxVertices> areas{};
  for (int i = 2; i < node.vertexCount; ++i) {
    areas[i] = 0.5f * glm::length(glm::cross(node.vertices[i - 1] - a, node.vertices[i] - a));
    total += areas[i];
  }
  const float pick = random_.Value() * total;
  // Falls back to the last triangle if rounding leaves `pick` just above the final sum.
  int tri = node.vertexCount - 1;
  float sum = 0.0f;
  for (int i = 2; i < node.vertexCount; ++i) {
    sum += areas[i];
    if (pick <= sum) {
      tri = i;
      break;
    }
  }
  float s = random_.Value();
  float t = random_.Value();
  // Folds the far half of the parallelogram back onto the triangle: 0.8 and 0.6 become 0.2 and
  // 0.4.
  if (s + t > 1.0f) {
    s = 1.0f - s;
    t = 1.0f - t;
  }
  return a + s * (node.vertices[tri - 1] - a) + t * (node.vertices[tri] - a);
}

// Picks a node weighted by area, then a point on it. The number and order of draws decide which
// points a seed gives.
std::optional<glm::vec3> NavMesh::RandomWalkablePoint() const {
  std::vector<NavNode> nodes = Nodes();
  std::erase_if(nodes, [](const NavNode& n) { return !n.walkable; });
  if (nodes.empty()) return std::nullopt;
  float total = 0.0f;
  for (const NavNode& n : nodes) total += n.Area();
  const float pick = random_.Value() * total;
  float sum = 0.0f;
  for (const NavNode& n : nodes) {
    sum += n.Area();
    if (pick <= sum) return RandomPointOnNode(n);
  }
  return RandomPointOnNode(nodes.back());
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point) const {
  glm::vec3 nearest;
  // `nearest` is uninitialized until a node is found, so the id is checked before it is read.
  if (NearestNode(point, &nearest) == 0) return std::nullopt;
  return nearest;
}

}  // namespace platform
