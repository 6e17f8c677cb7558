/*
 * Gives a text its own defaults and adds its fields to the graphic's dump, with the alignment
 * written as a name.
 */
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace platform {

const char* TextAnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft: return "UpperLeft";
    case TextAnchor::UpperCenter: return "UpperCenter";
    case TextAnchor::UpperRight: return "UpperRight";
    case TextAnchor::MiddleLeft: return "MiddleLeft";
    case TextAnchor::MiddleCenter: return "MiddleCenter";
    case TextAnchor::MiddleRight: return "MiddleRight";
    case TextAnchor::LowerLeft: return "LowerLeft";
    case TextAnchor::LowerCenter: return "LowerCenter";
    case TextAnchor::LowerRight: return "LowerRight";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "MiddleCenter";
}

Text::Text() {
  // Both members belong to Graphic, so they are assigned here rather than initialised; a new text
  // lets the pointer through.
  color = kDefaultColor;
  raycastTarget = false;
}

void Text::DumpState(nlohmann::json& out) const {
  Graphic::DumpState(out);
  out["text"] = text;
  out["fontSize"] = fontSize;
  out["alignment"] = TextAnchorName(alignment);
  if (bold) out["bold"] = true;
}

}  // namespace platform
