#pragma once
// What a room's navigation mesh is built from: the floor the walkers stand on,
// the boxes that stand in their way, and the size of a walker.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

// A box that walkers go around, turned about world up.
struct NavBox {
  glm::vec3 center{0.0f};       // world units
  glm::vec3 halfExtents{0.5f};  // world units, each > 0, before the turn
  float yawDegrees = 0.0f;      // a turn about up: local forward points along (sin θ, 0, cos θ)
};

struct NavBuildInput {
  // The floor, as triangles (either winding); triangles steeper than maxSlopeDegrees are not walked on.
  std::vector<glm::vec3> floorVertices;  // world units
  std::vector<uint32_t> floorIndices;    // three per triangle, each < floorVertices.size()
  // Per triangle: passage floor (a doorway, a sidewalk) is walked through but is no place to
  // linger: its nodes say so (NavNode::passage). Missing entries are ordinary floor. Where
  // ordinary floor and passage overlap, the floor is ordinary.
  std::vector<bool> floorPassage;

  // Boxes present from the start; the floor under each becomes unwalkable.
  std::vector<NavBox> obstacles;

  float agentRadius = 0.4f;      // world units, > 0: walkers keep this far from walls and boxes
  float agentHeight = 1.8f;      // world units, > 0: headroom a walker needs
  float agentMaxClimb = 0.3f;    // world units, >= 0: the highest step a walker takes
  float maxSlopeDegrees = 45.0f; // [0, 90): steepest walkable floor
  float cellSize = 0.1f;         // world units, > 0: horizontal resolution of the mesh
  float cellHeight = 0.1f;       // world units, > 0: vertical resolution of the mesh
  int tileCells = 64;            // cells along a tile side [16, 255]; obstacles rebuild whole tiles

  // Adds the rectangle from `min` to `max` (x and z) at height `y` to the floor; `passage`
  // marks it as floor to walk through only.
  void AddFloorRectangle(const glm::vec2& min, const glm::vec2& max, float y, bool passage = false);
};

}  // namespace platform
