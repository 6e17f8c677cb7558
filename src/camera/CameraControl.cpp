#include "camera/CameraControl.h"

#include "audio/SoundEffectControl.h"
#include "game/GameData.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

void CameraControl::DumpState(nlohmann::json& out) const {
  out = {{"Distance", Distance},
         {"Beginpos", {Beginpos.x, Beginpos.y, Beginpos.z}},
         {"Touchpos", {Touchpos.x, Touchpos.y, Touchpos.z}},
         {"z", transform().position().z}};
}

void CameraControl::Start() {
  Beginpos = transform().position();
  sound = SoundEffectControl::Instance()->PlayLoopSound(SoundEffectControl::kCameraSlide, Beginpos, kSoundVolume);
}

void CameraControl::LateUpdate() {
  if (platform::Input::Of(world()).touchCount() >= 1)
    TouchPath();
  else
    MousePath();
}

void CameraControl::TouchPath() {
  const platform::Input& input = platform::Input::Of(world());
  const platform::Touch touch = input.GetTouch(0);
  if (input.IsPointerOverControl(touch.fingerId)) return;
  if (touch.phase == platform::TouchPhase::Began) {
    Touchpos = glm::vec3(touch.position, 0.0f);
    return;
  }
  if (touch.phase != platform::TouchPhase::Moved) return;
  // The finger itself, not the pointer: a window's first finger also moves the
  // pointer, but a scripted touch does not.
  if (!Step(touch.position.y)) return;
  Touchpos = glm::vec3(touch.position, 0.0f);
  MoveCamera();
}

void CameraControl::MousePath() {
  const platform::Input& input = platform::Input::Of(world());
  // Nothing to do without the button: the test against the interface's controls
  // is this frame's dearest question, asked only when its answer matters.
  if (!input.GetMouseButton(0)) return;
  if (input.IsPointerOverControl()) return;
  const glm::vec3 pointer(input.mousePosition(), 0.0f);
  if (input.GetMouseButtonDown(0)) {
    Touchpos = pointer;
    return;
  }
  if (!Step(pointer.y)) return;
  Touchpos = pointer;
  MoveCamera();
}

bool CameraControl::Step(float y) {
  if (std::abs(Touchpos.y - y) <= kStepThreshold) return false;
  // Screen y grows downward here, so a finger going down adds to the slide.
  Distance = std::clamp(Distance + (y - Touchpos.y), 0.0f, static_cast<float>(GameData::MaxDistance_FingerMove));
  return true;
}

void CameraControl::MoveCamera() {
  const float a = Distance / static_cast<float>(GameData::MaxDistance_FingerMove) * kSlideLength;
  const glm::vec3 at(Beginpos.x, Beginpos.y, Beginpos.z + a);
  transform().SetPosition(at);
  if (sound) sound->transform().SetPosition(at);
}
