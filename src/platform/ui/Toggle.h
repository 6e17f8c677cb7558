#pragma once
// Toggle: an on/off switch. A press that began on it and is released on it flips
// it, as a Button clicks; it takes the pointer through a raycast target on its own
// object or below it. What shows it on is an object of the scene's choosing (a lit
// track with the knob to the right, say), shown while on and hidden while off.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace platform {

class SceneObject;

class Toggle : public Component {
 public:
  const char* ClassName() const override { return "Toggle"; }
  void DumpState(nlohmann::json& out) const override;

  bool interactable = true;  // false: presses do nothing
  // Called in order with the new state whenever SetIsOn or a click changes it.
  std::vector<std::function<void(bool)>> onValueChanged;

  bool isOn() const { return on_; }
  // Sets the state, shows it, and calls onValueChanged if it changed.
  void SetIsOn(bool on);
  // The same without calling onValueChanged: showing a state loaded from elsewhere.
  void SetIsOnWithoutNotify(bool on);

  // The object shown while on and hidden while off. Null: none.
  SceneObject* graphic() const { return graphic_.get(); }
  void SetGraphic(SceneObject* graphic);

  // Whether a press could flip it now: interactable, active and enabled, and no group
  // fader above it makes it non-interactable.
  bool IsInteractable() const;
  // Flips it if IsInteractable (what a finger's click does).
  void Click();

 protected:
  void Awake() override { ShowState(); }

 private:
  void ShowState() const;

  bool on_ = false;
  Ref<SceneObject> graphic_;
};

}  // namespace platform
