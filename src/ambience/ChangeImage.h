#pragma once
// ChangeImage: a picture that blinks between two sprites (a hint, a sign). Every
// 0.2 s it shows the other one, on the object's on-screen image if it has one,
// otherwise on its world sprite. The blinking lasts while the object is active:
// hiding the object ends the chain of flips and showing it again starts one new
// chain, which goes on from the picture it had come to.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <string>

namespace platform {
class Image;
class SpriteRenderer;
}  // namespace platform

class ChangeImage : public platform::Behaviour {
 public:
  static constexpr float kFlipTime = 0.2f;  // seconds each picture shows

  const char* ClassName() const override { return "ChangeImage"; }
  void DumpState(nlohmann::json& out) const override;

  std::array<std::string, 2> AllSparit;       // the two pictures (texture names), set in the scene
  bool Straight = true;                       // true: the next flip shows AllSparit[1], false: [0]
  platform::Ref<platform::Image> image;       // the object's on-screen image, if any (found at start)
  platform::Ref<platform::SpriteRenderer> spriteRenderer;  // its world sprite, if any

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  // One flip after kFlipTime; it then hands over to the next.
  platform::Routine IChange();
};
