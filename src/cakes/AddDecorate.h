#pragma once
// AddDecorate: a decoration of a cake that flies in from the game manager's
// StartItem point when the cake is finished, after a delay of its own.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

class AddDecorate : public platform::Behaviour {
 public:
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kVoiceVolume = 0.3f;

  const char* ClassName() const override { return "AddDecorate"; }
  void DumpState(nlohmann::json& out) const override;

  // Records the resting place, moves the decoration to StartItem and flies it back after
  // `time` seconds. The decoration must be active so that its routine runs.
  void SetPos(float time);
  // A finished cake's decorations, in order: each is shown and flies in, decoration k after
  // `first` + k × `gap` seconds. Missing ones are skipped; they keep their turn.
  static void FlyIn(const std::vector<platform::Ref<platform::SceneObject>>& decorations, float first, float gap);

  bool Voice = false;  // play the landing sound when it arrives; set per decoration in the scene

 private:
  platform::Routine IStartMove();

  glm::vec3 target{0.0f};  // world resting place on the cake
  float time = 0.0f;       // seconds before the flight
};
