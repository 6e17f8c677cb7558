#pragma once
// MoneyRewardEffect: the burst of coins that flies from a collected money object
// to the on-screen money counter. The pick-up is paid exactly once: when the
// last coin lands, or at once when the effect is cut short (the view switched).
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <functional>

class MoneyRewardEffect : public platform::Behaviour {
 public:
  static constexpr float kFirstDelay = 0.3f;   // seconds from the tap to the first coin leaving
  static constexpr float kCoinGap = 0.03f;     // seconds between coins
  static constexpr float kFlightTime = 1.0f;   // seconds per coin

  const char* ClassName() const override { return "MoneyRewardEffect"; }
  void DumpState(nlohmann::json& out) const override;

  // Places the effect at `StartWorldPos`, copies its first child `count` times and
  // starts the flight to `targetPos`; `action` pays the pick-up.
  void Init(const glm::vec3& StartWorldPos, const glm::vec3& targetPos, int count, std::function<void()> action);

 protected:
  void OnDisable() override;

 private:
  platform::Routine Fly(glm::vec3 targetPos);
  void Land();  // the last coin is in: pay and go
  void Pay();   // runs the callback once, whichever comes first

  std::function<void()> action_;  // the pick-up's payment, until it has run
};
