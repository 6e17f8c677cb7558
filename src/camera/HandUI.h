#pragma once
// HandUI: the developer's hand cursor. Its object has two pictures as children:
// the idle hand first, the pressing hand second. The pressing hand shows while
// the primary button is held and lingers a moment after it is let go, so that a
// quick click is still seen on a recording.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

class HandUI : public platform::Behaviour {
 public:
  static constexpr float kPressedLinger = 0.1f;  // seconds the pressing hand stays after the release

  const char* ClassName() const override { return "HandUI"; }
  // mCurCountTime, mCD and whether the pressing hand shows ("pressed").
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<platform::SceneObject> hand0;  // the idle hand: child 0
  platform::Ref<platform::SceneObject> hand1;  // the pressing hand: child 1
  float mCurCountTime = 0.0f;                // seconds left before the idle hand returns; falls without bound
  float mCD = kPressedLinger;

 protected:
  void Start() override;
  void Update() override;
};
