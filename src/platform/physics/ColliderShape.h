#pragma once
// ColliderShape: what a collider tells the collision world about its shape, as
// plain numbers in its object's local frame. The world compares it with what it
// built last time, so changing a collider's fields takes effect at the next ray cast.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace platform {

// Triangles copied out of a mesh.
struct ColliderTriangles {
  std::vector<glm::vec3> vertices;  // local units
  std::vector<int> indices;         // three per triangle, each below vertices.size()
};

struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };

  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};  // box, sphere, capsule: middle of the shape, local units
  glm::vec3 size{1.0f};    // box: edge lengths, local units
  float radius = 0.5f;     // sphere, capsule: local units
  float height = 2.0f;     // capsule: end to end, caps included, local units
  int direction = 1;       // capsule: axis 0 = x, 1 = y, 2 = z
  // Mesh: owned by the collider and left unchanged while it is in the collision
  // world; null or empty hits nothing.
  const ColliderTriangles* triangles = nullptr;

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace platform
