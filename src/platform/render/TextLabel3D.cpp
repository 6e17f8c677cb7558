#include "platform/render/TextLabel3D.h"

#include <nlohmann/json.hpp>

namespace platform {

void TextLabel3D::DumpState(nlohmann::json& out) const {
  out = {{"text", text},
         {"color", {color.x, color.y, color.z, color.w}},
         {"fontSize", fontSize},
         {"faceCamera", faceCamera}};
}

}  // namespace platform
