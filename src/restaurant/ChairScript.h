#pragma once
// ChairScript: a dining chair. Pushed askew when the customers get up, put back
// exactly where it stood when the table is cleaned.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

class ChairScript : public platform::Behaviour {
 public:
  static constexpr float kUpsetReach = 0.5f;  // world units it may slide in x and z
  static constexpr int kUpsetMinTurn = -15;   // degrees about world up, inclusive
  static constexpr int kUpsetMaxTurn = 14;

  const char* ClassName() const override { return "ChairScript"; }
  void DumpState(nlohmann::json& out) const override;

  void UpSet();   // push askew
  void Return();  // back to where it stood at start

  glm::vec3 BeginAngle{0.0f};  // world Euler angles at start
  glm::vec3 Beginpos{0.0f};    // local position at start

 protected:
  void Start() override;
};
