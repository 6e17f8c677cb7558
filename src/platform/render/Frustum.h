#pragma once
// Frustum: the six planes of a view-projection matrix, for skipping what a
// camera (or the shadow map) cannot see.
#include <glm/glm.hpp>

namespace platform {

struct Frustum {
  glm::vec4 planes[6];  // (normal, distance); inside where dot(normal, p) + distance >= 0

  // The planes of `viewProj` (clip space -w..w on every axis).
  static Frustum FromMatrix(const glm::mat4& viewProj) {
    Frustum f;
    const glm::mat4 t = glm::transpose(viewProj);
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    for (glm::vec4& p : f.planes) p /= glm::length(glm::vec3(p));
    return f;
  }

  // Whether a sphere (world units) reaches inside.
  bool Touches(const glm::vec3& center, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace platform
