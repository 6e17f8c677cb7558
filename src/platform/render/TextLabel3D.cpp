/*
 * Keeps the label in its world's label list while enabled, and dumps its state by assigning a
 * whole new object, which replaces earlier contents.
 */
#include "platform/render/TextLabel3D.h"

#include "platform/render/RenderParts.h"

#include <nlohmann/json.hpp>

namespace platform {

void TextLabel3D::DumpState(nlohmann::json& out) const {
  out = {{"text", text},
         {"color", {color.x, color.y, color.z, color.w}},
         {"fontSize", fontSize},
         {"faceCamera", faceCamera}};
}

void TextLabel3D::OnEnable() { RenderParts::Of(world()).labels.Add(this); }

void TextLabel3D::OnDisable() { RenderParts::Of(world()).labels.Remove(this); }

}  // namespace platform
