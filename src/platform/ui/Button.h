#pragma once
// Button: calls its click handlers when a press that began on it is released on
// it (the same finger, or the mouse). It takes the pointer through a raycast
// target on its own object or below it (its background image, say).
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace platform {

class Button : public Component {
 public:
  const char* ClassName() const override { return "Button"; }
  void DumpState(nlohmann::json& out) const override;

  std::vector<std::function<void()>> onClick;  // called in order on each click
  bool interactable = true;                    // false: presses do nothing

  void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
  // Whether a press could click it now: interactable, active and enabled, and no
  // group fader above it makes it non-interactable.
  bool IsInteractable() const;
  // Calls the click handlers if IsInteractable (what a finger's click does).
  void Click();
};

}  // namespace platform
