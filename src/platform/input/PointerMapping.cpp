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

}  // namespace platform
