#pragma once
// GroupFader: one alpha for an on-screen control and everything below it, and
// whether that part of the interface takes the pointer at all. Faders nest: the
// alphas multiply, and either switch turned off anywhere above wins.
#include "platform/scene/Component.h"

namespace platform {

class SceneObject;

class GroupFader : public Component {
 public:
  const char* ClassName() const override { return "GroupFader"; }
  void DumpState(nlohmann::json& out) const override;

  float alpha = 1.0f;           // 0 (invisible) to 1 (opaque); multiplies the alpha of the controls below
  bool blocksRaycasts = true;   // false: the controls below let the pointer through
  bool interactable = true;     // false: buttons and text fields below ignore the pointer

  // Whether no enabled fader on `object` or above it turns interaction off.
  static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace platform
