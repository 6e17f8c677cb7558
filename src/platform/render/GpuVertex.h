#pragma once
// GpuVertex: one vertex as the mesh shaders read it (attributes 0..4).
#include <glm/glm.hpp>

#include <cstdint>

namespace platform {

struct GpuVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  uint8_t color[4];          // RGBA8
  glm::vec3 outlineNormal;   // the average normal of every vertex at this position

  // Points the vertex attributes 0..4 of the bound vertex array at the bound buffer.
  static void SetAttributes();
};

}  // namespace platform
