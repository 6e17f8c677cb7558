/*
 * Holds an on/off state and mirrors it onto the active flag of a chosen object; a click goes
 * through SetIsOn, which adds the callbacks to SetIsOnWithoutNotify.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupFader.h"

#include <nlohmann/json.hpp>

namespace platform {

void Toggle::DumpState(nlohmann::json& out) const { out = {{"isOn", on_}, {"interactable", interactable}}; }

void Toggle::SetIsOn(bool on) {
  if (on == on_) return;
  SetIsOnWithoutNotify(on);
  // The loop runs over a copy, so a handler may add or remove entries in onValueChanged without
  // upsetting it.
  std::vector<std::function<void(bool)>> handlers = onValueChanged;
  for (auto& handler : handlers)
    if (handler) handler(on_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  on_ = on;
  ShowState();
}

void Toggle::SetGraphic(SceneObject* graphic) {
  graphic_ = graphic;
  ShowState();
}

bool Toggle::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupFader::AllowsInteraction(gameObject());
}

void Toggle::Click() {
  if (IsInteractable()) SetIsOn(!on_);
}

void Toggle::ShowState() const {
  if (SceneObject* shown = graphic_.get()) shown->SetActive(on_);
}

}  // namespace platform
