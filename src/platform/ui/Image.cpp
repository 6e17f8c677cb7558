/*
 * Adds the picture and fill settings to the graphic's dump; the base call comes first because it
 * replaces out whole.
 */
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

namespace platform {

void Image::DumpState(nlohmann::json& out) const {
  Graphic::DumpState(out);
  out["sprite"] = sprite;
  out["cornerRadius"] = cornerRadius;
  out["type"] = type == Type::Filled ? "Filled" : "Simple";
  out["fillMethod"] = fillMethod == FillMethod::Vertical ? "Vertical" : "Horizontal";
  out["fillAmount"] = fillAmount;
}

}  // namespace platform
