#pragma once
// CameraControl: sits on a view camera and slides it along world +z while the
// player drags vertically, with one finger or the mouse. A finger moving down
// the screen carries the camera forward, over the far end of the room; the
// slide runs from the camera's starting place to 32 units beyond it. The camera
// also carries the looping slide sound, which follows it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace platform {
class SceneObject;
}

class CameraControl : public platform::Behaviour {
 public:
  static constexpr float kStepThreshold = 20.0f;  // pixels: a vertical move must exceed this to be applied
  static constexpr float kSlideLength = 32.0f;    // world units of slide for the whole drag range
  static constexpr float kSoundVolume = 0.3f;

  const char* ClassName() const override { return "CameraControl"; }
  // Distance, Beginpos, Touchpos and the camera's z.
  void DumpState(nlohmann::json& out) const override;

  glm::vec3 Beginpos{0.0f};  // the camera's world position at its start: the zero of the slide
  glm::vec3 Touchpos{0.0f};  // screen pixels where the last applied step ended (or the press)
  float Distance = 0.0f;     // pixels of drag, within 0..GameData::MaxDistance_FingerMove
  platform::Ref<platform::SceneObject> sound;  // the looping slide sound

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // One vertical drag step ending at screen height `y` (pixels); false when it is too small.
  bool Step(float y);
  void MoveCamera();
  void TouchPath();
  void MousePath();
};
