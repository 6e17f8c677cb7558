#pragma once
// TextLabel3D: a line of text standing in the world (price labels over markers
// and plates), centred on the object and turned to face the camera.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace platform {

class TextLabel3D : public Component {
 public:
  static constexpr float kDefaultFontSize = 0.5f;  // world units

  const char* ClassName() const override { return "TextLabel3D"; }
  void DumpState(nlohmann::json& out) const override;

  std::string text;                    // UTF-8; '\n' breaks lines
  glm::vec4 color{1.0f};               // RGBA 0..1
  float fontSize = kDefaultFontSize;   // world units: the line height, before the object's scale
  bool faceCamera = true;              // false: lies in the object's local x-y plane
  bool bold = true;                    // DejaVu Sans Bold (legible at phone size); false: regular

 protected:
  void OnEnable() override;   // joins the world's drawn labels
  void OnDisable() override;  // leaves them
};

}  // namespace platform
