#pragma once
// NavMesh: the navigation graph of a room. Built once from a NavBuildInput with
// Recast, kept as a tile cache so that a box placed later (a table bought during
// play) can be cut out of it at once. Its nodes are the mesh's polygons.
//
// One per World, reached with NavMesh::Of(world). Random draws come from the
// world's random source, so a seed gives the same points every run.
#include "platform/nav/NavBuildInput.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

class Random;
class World;

// One polygon of the graph, copied out of the mesh: it stays readable after the
// mesh changes, but its id may then name no node any more.
struct NavNode {
  static constexpr int kMaxVertices = 6;
  uint64_t id = 0;      // the polygon's reference in the mesh; 0 is no node
  bool walkable = false;
  bool passage = false;  // walkable floor to pass through only (a doorway, a sidewalk)
  int vertexCount = 0;  // 3..kMaxVertices, a convex polygon
  std::array<glm::vec3, kMaxVertices> vertices{};  // world units

  glm::vec3 Center() const;   // the mean of the vertices
  float Area() const;         // square world units
  // Whether `point` lies over or under the polygon, seen from above.
  bool ContainsXZ(const glm::vec3& point) const;
};

class NavMesh {
 public:
  // How far around a point the nearest node is looked for (world units, each way).
  static constexpr glm::vec3 kSearchHalfExtents{4.0f, 4.0f, 4.0f};
  // Box obstacles the mesh holds at once; a large box counts as several pieces.
  static constexpr int kMaxObstacles = 256;

  explicit NavMesh(Random& random);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The navigation mesh of `world` (made empty on first use).
  static NavMesh& Of(World& world);

  // Builds the mesh from `input`, replacing any earlier one (its obstacles too).
  // False, leaving no mesh, when the input is empty or out of its limits.
  bool Build(const NavBuildInput& input);
  bool built() const;
  // Bumped by every Build, so that users of the old mesh know to start over.
  uint64_t generation() const { return generation_; }
  // What the last Build was given (agent size, cell size, the boxes placed at build).
  const NavBuildInput& input() const { return input_; }

  // Updates the graph inside `box`: everything the box covers (widened by the agent
  // radius, and reaching down by the agent's climb to the floor it stands on)
  // becomes unwalkable before this returns. False when there is no mesh or the
  // obstacle limit (kMaxObstacles pieces) is reached.
  bool AddBoxObstacle(const NavBox& box);

  // --- graph queries ------------------------------------------------------------
  // Every node of the graph, collected anew (a few hundred for a room).
  std::vector<NavNode> Nodes() const;
  // A point on `node`'s surface, uniform over its area.
  glm::vec3 RandomPointOnNode(const NavNode& node) const;
  // A point on a walkable node, uniform over the walkable area; none without a mesh.
  std::optional<glm::vec3> RandomWalkablePoint() const;
  // The closest point on a walkable node within kSearchHalfExtents of `point`, or none.
  std::optional<glm::vec3> NearestPoint(const glm::vec3& point) const;
  // The id of that node (0: none), writing the closest point to `nearest`.
  uint64_t NearestNode(const glm::vec3& point, glm::vec3* nearest) const;

  // --- for the crowd ---------------------------------------------------------------
  dtNavMesh* detourMesh() const;  // the Detour mesh, or null without a mesh

 private:
  struct Detour;
  bool BuildTiles(Detour& d);
  bool UpdateUntilDone();

  Random& random_;
  NavBuildInput input_;
  std::unique_ptr<Detour> detour_;
  uint64_t generation_ = 0;
  int obstaclePieces_ = 0;
};

}  // namespace platform
