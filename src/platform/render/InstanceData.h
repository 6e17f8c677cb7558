#pragma once
// InstanceData: what every copy of an instanced draw carries, read by the
// shaders as vertex attributes 5..9 with a divisor of 1 (one per instance).
#include <glm/glm.hpp>

namespace platform {

struct InstanceData {
  static constexpr unsigned kFirstAttribute = 5;
  static constexpr unsigned kAttributeCount = 5;

  glm::vec4 rows[3];  // the object-to-world matrix's top three rows (the last is 0 0 0 1)
  glm::vec4 color;    // RGBA 0..1: the material's colour (times a sprite's own)
  glm::vec4 params;   // x: a sprite's "_Angle" in degrees (360: whole); y: outline width in pixels;
                      // z: share of the mesh's vertex colours shown (0 or 1); w: unused

  // The rows of an affine matrix.
  void SetMatrix(const glm::mat4& m) {
    for (int r = 0; r < 3; ++r) rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
  }
};

static_assert(sizeof(InstanceData) == 80, "the shaders read five vec4 per instance");

}  // namespace platform
