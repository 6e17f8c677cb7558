#pragma once
// Progress: the level bar and the current and next level numbers, shown from
// the saved values every frame (a new game shows an empty bar, 1 and 2). It is
// also where the level rises: on a frame when the saved progress has reached a
// full bar, the bar empties, the level goes up and the unlock pop-up opens.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
class Slider;
class Text;
}  // namespace platform

class Progress : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "Progress"; }
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<platform::SceneObject> UnlockUI;  // the unlock pop-up, with its UulockUi; set in the scene
  platform::Ref<platform::Slider> slider;  // the level bar, range 0..1; set in the scene
  platform::Ref<platform::Text> currlevel; // the current level (CurrLevel + 1); set in the scene
  platform::Ref<platform::Text> nextlevel; // the next level (CurrLevel + 2); set in the scene

  // Shows GameData::Progress on the bar and the level numbers on the labels.
  void ShowProgress();

 protected:
  void Update() override;

 private:
  // A full bar: empty it, hand out the reward of the level being left, go up one level.
  void RiseLevel();
};
