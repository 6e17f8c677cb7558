#include "camera/HandUI.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

void HandUI::DumpState(nlohmann::json& out) const {
  out = {{"mCurCountTime", mCurCountTime},
         {"mCD", mCD},
         {"pressed", hand1 && hand1->activeSelf()}};
}

void HandUI::Start() {
  hand0 = gameObject().GetChild(0);
  hand1 = gameObject().GetChild(1);
}

void HandUI::Update() {
  // Held: the count starts again from the full linger; the frame's own time is
  // taken off at once, so a frame longer than the linger already shows the idle hand.
  const float t = platform::Input::Of(world()).GetMouseButton(0) ? mCD : mCurCountTime;
  mCurCountTime = t - world().deltaTime();
  const bool pressed = mCurCountTime >= 0.0f;
  if (hand0) hand0->SetActive(!pressed);
  if (hand1) hand1->SetActive(pressed);
}
