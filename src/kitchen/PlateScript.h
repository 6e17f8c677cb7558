#pragma once
// PlateScript: a plate of the line-up. It shows its cake's price, selects its
// cake when tapped, shakes when a station refuses the cake, and once the cake has
// started it flies in a high arc to the shop display and is gone.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace platform {
class TextLabel3D;
}

class PlateScript : public platform::Behaviour {
 public:
  static constexpr const char* kPricePrefix = "$";     // no space on plate labels
  static constexpr float kShakeTime = 0.3f;            // seconds of one shake
  static constexpr glm::vec3 kShakeStrength{1.0f, 0.0f, 0.0f};
  static constexpr float kShakeVibrato = 10.0f;
  static constexpr float kShakeRandomness = 90.0f;     // degrees
  static constexpr float kShakeBlock = 0.4f;           // seconds in which a second shake is ignored
  static constexpr float kMoveDelay = 1.0f;            // seconds from MovetoUi to the flight
  static constexpr float kFlightTime = 1.0f;           // seconds of the flight (and of the shrink)
  static constexpr float kFlightScale = 0.34f;         // local scale at the end of the flight
  static constexpr float kArcStep = 10.0f;             // degrees between arc points
  static constexpr int kArcPoints = 18;                // 0°..170°: the arc ends 10° short of the target
  static constexpr int kPathResolution = 10;

  const char* ClassName() const override { return "PlateScript"; }
  void DumpState(nlohmann::json& out) const override;

  glm::vec3 Target{0.0f};                    // where the plate flies: the shop display's point
  platform::Ref<platform::TextLabel3D> text; // the price label (set on the template)
  bool IsShake = false;                      // true while a shake is in progress

  // Flies to `pos` after a second (the plate's cake has started).
  void MovetoUi(const glm::vec3& pos);
  // Shakes the plate, unless it is already shaking.
  void StartShake();

 protected:
  void Start() override;
  void OnTap() override;

 private:
  void StartMove();
  // The arc from the plate's position over the top towards Target.
  std::vector<glm::vec3> GetPath() const;
  void StopShake();
};
