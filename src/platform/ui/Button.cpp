#include "platform/ui/Button.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupFader.h"

#include <nlohmann/json.hpp>

namespace platform {

void Button::DumpState(nlohmann::json& out) const {
  out = {{"interactable", interactable}, {"onClick", onClick.size()}};
}

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupFader::AllowsInteraction(gameObject());
}

void Button::Click() {
  if (!IsInteractable()) return;
  // A handler may add handlers or destroy the button: call the ones there at the click.
  std::vector<std::function<void()>> handlers = onClick;
  for (auto& handler : handlers)
    if (handler) handler();
}

}  // namespace platform
