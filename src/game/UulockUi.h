#pragma once
// UulockUi: the level-up pop-up. It shows the reward of the level being left —
// a new cake kind at every second level, otherwise a free plate — gives it, and
// animates in; its close control animates it out.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace platform {
class SceneObject;
}

class UulockUi : public platform::Behaviour {
 public:
  static constexpr int kMostFreePlates = 25;  // AddplateNumber past which a free plate gives nothing
  static constexpr float kOpenTime = 1.2f;
  static constexpr float kFadeOutTime = 1.0f;
  static constexpr float kShrinkTime = 0.8f;

  const char* ClassName() const override { return "UulockUi"; }
  void DumpState(nlohmann::json& out) const override;

  // Shows and gives the reward of leaving level GameData::CurrLevel (not yet raised).
  void UiOutAnimation();
  // Fades and shrinks the panel, then hides the pop-up.
  void UiCloseAnimation();

  platform::Ref<platform::SceneObject> Item;                   // the animated panel, with a GroupFader
  std::vector<platform::Ref<platform::SceneObject>> AllImage;  // 0: the free plate; k: lockable kind k-1
  platform::Ref<platform::SceneObject> CurrItem;               // the picture shown now

 private:
  void Hide();  // the pop-up and its picture, at the end of the closing
};
