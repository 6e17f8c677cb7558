#pragma once
// Text: a label drawn in its rectangle (DejaVu Sans). Labels let the pointer
// through unless asked otherwise, so a caption never steals its button's click.
#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

// Where the text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// The name of an anchor ("MiddleCenter").
const char* TextAnchorName(TextAnchor anchor);

class Text : public Graphic {
 public:
  static constexpr float kDefaultFontSize = 28.0f;  // canvas units
  static constexpr glm::vec4 kDefaultColor{0.2f, 0.2f, 0.2f, 1.0f};

  Text();
  const char* ClassName() const override { return "Text"; }
  void DumpState(nlohmann::json& out) const override;

  std::string text;                      // UTF-8; '\n' breaks lines
  float fontSize = kDefaultFontSize;     // canvas units: the line height
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;                     // DejaVu Sans Bold instead of the regular face
};

}  // namespace platform
