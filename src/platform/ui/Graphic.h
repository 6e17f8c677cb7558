#pragma once
// Graphic: the base of every control that is drawn on screen (image, text, text
// field). It needs a UiRect on the same object, which gives its rectangle; a
// raycast target is what the pointer can land on: it blocks taps on the scene
// behind it and lets the button above it in the hierarchy take the click.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

namespace platform {

class UiRect;

class Graphic : public Component {
 public:
  void DumpState(nlohmann::json& out) const override;

  glm::vec4 color{1.0f};      // RGBA 0..1; the group faders above multiply its alpha
  bool raycastTarget = true;  // whether the pointer lands on it (its colour's alpha does not matter)

  // The rectangle it is drawn in, or null when the object has no UiRect.
  UiRect* rect() const;
};

}  // namespace platform
