/*
 * Dumps a fader's alpha and switches, and decides whether an object may be interacted with by
 * walking up its parents.
 */
#include "platform/ui/GroupFader.h"

#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace platform {

void GroupFader::DumpState(nlohmann::json& out) const {
  out = {{"alpha", alpha}, {"blocksRaycasts", blocksRaycasts}, {"interactable", interactable}};
}

bool GroupFader::AllowsInteraction(const SceneObject& object) {
  // The walk starts at the object itself and passes over disabled faders.
  for (const SceneObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* fader = dynamic_cast<const GroupFader*>(c.get()); fader && fader->enabled() && !fader->interactable)
        return false;
  return true;
}

}  // namespace platform
