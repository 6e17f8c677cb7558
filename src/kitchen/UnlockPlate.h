#pragma once
// UnlockPlate: a station not yet bought — a marker on the worktop showing its
// price. A tap by a player who can pay puts a working station in its place, for
// good (a saved flag brings the station back at every start).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

#include <glm/vec4.hpp>

namespace platform {
class TextLabel3D;
}

class UnlockPlate : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "UnlockPlate"; }
  void DumpState(nlohmann::json& out) const override;

  platform::Ref<platform::TextLabel3D> text;  // the price label; set in the scene
  platform::Template PlatePrefab;             // the working station that replaces the marker; set in the scene
  int Level = 0;                              // 0..7: index into CakePlate_UnlockNeedMoney and suffix of the saved flag
  float NeedMoney = 0.0f;                     // the price, read at start
  glm::vec4 GreenColor{0.015686275f, 1.0f, 0.19607843f, 1.0f};  // the label's colour for an affordable price

 protected:
  void Start() override;
  void FixedUpdate() override;  // keeps the label's colour with the money (ChangeColor)
  void OnTap() override;

 private:
  void ChangeColor();
  void PlaceStation();  // the station at the marker's place, the marker gone
};
