/*
 * Dumps the fields that graphics share, replacing out whole, and looks the rectangle up on the
 * object at each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRect.h"

#include <nlohmann/json.hpp>

namespace platform {

void Graphic::DumpState(nlohmann::json& out) const {
  out = {{"color", {color.x, color.y, color.z, color.w}}, {"raycastTarget", raycastTarget}};
}

UiRect* Graphic::rect() const { return gameObject().GetComponent<UiRect>(); }

}  // namespace platform
