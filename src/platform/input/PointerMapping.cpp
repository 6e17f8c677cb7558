#include "platform/input/PointerMapping.h"

#include <glm/common.hpp>

namespace platform {

void PointerMapping::Resize(glm::vec2 windowPoints, glm::vec2 drawablePixels) {
  window_ = glm::max(windowPoints, glm::vec2(1.0f));
  drawable_ = glm::max(drawablePixels, glm::vec2(1.0f));
}

glm::vec2 PointerMapping::FromLogical(glm::vec2 logical) const {
  return FromFraction(logical / glm::vec2(kLogicalWidth, kLogicalHeight));
}

// Both ways in doubles: a float pixel times the logical size is exact, and the three
// roundings on the way there and back stay far below half a float's step, so the way
// back lands on the float it started from.
glm::dvec2 PointerMapping::ToRecorded(glm::vec2 pixel, glm::ivec2 screen) {
  const glm::dvec2 logical(kLogicalWidth, kLogicalHeight);
  return glm::dvec2(pixel) * logical / glm::dvec2(glm::max(screen, glm::ivec2(1)));
}

glm::vec2 PointerMapping::FromRecorded(glm::dvec2 logical, glm::ivec2 screen) {
  const glm::dvec2 size(kLogicalWidth, kLogicalHeight);
  return glm::vec2(logical * glm::dvec2(glm::max(screen, glm::ivec2(1))) / size);
}

}  // namespace platform
