#pragma once
// Bounds: an axis-aligned box, in the space of the points it was grown from.
#include <glm/glm.hpp>

namespace platform {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  // True when `p` lies inside or on the box.
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::lessThanEqual(min, p)) && glm::all(glm::lessThanEqual(p, max));
  }
};

}  // namespace platform
