#pragma once
// Outline: a highlight drawn around every renderer of an object and its
// children (selected plates and counter cakes). Switched on and off with the
// component's enabled flag.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class Renderer;

class Outline : public Component {
 public:
  static constexpr glm::vec4 kDefaultColor{1.0f, 0.85f, 0.25f, 1.0f};  // warm yellow
  static constexpr float kDefaultWidth = 4.0f;                          // pixels

  const char* ClassName() const override { return "Outline"; }
  void DumpState(nlohmann::json& out) const override;

  glm::vec4 color = kDefaultColor;  // RGBA 0..1
  float width = kDefaultWidth;      // pixels on screen, whatever the distance

  // The renderers it outlines: those of the object and of its active children.
  std::vector<Renderer*> Renderers() const;

 protected:
  void OnEnable() override;   // joins the world's drawn outlines
  void OnDisable() override;  // leaves them
};

}  // namespace platform
