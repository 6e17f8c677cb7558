#pragma once
// CanvasControl: the developer's overlay canvas. Its hand cursor follows the
// pointer; Space shows or hides the hand and J the level-jump field. The field
// takes text, but nothing reads it yet. The overlay is built only with --debug,
// and the keys act only then, so a player never meets it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class InputField;
class UiRect;
}  // namespace platform

class HandUI;

class CanvasControl : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "CanvasControl"; }
  // mXScale, mYScale, whether the hand and the field show, the field's text.
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<HandUI> handUI;                    // set in the scene
  platform::Ref<platform::InputField> jumpLevelUI;  // set in the scene

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Ref<platform::UiRect> mHandRT;
  platform::Ref<platform::UiRect> mCanvasRT;
  float mXScale = 1.0f;  // canvas units per screen pixel, across
  float mYScale = 1.0f;  // canvas units per screen pixel, up
};
