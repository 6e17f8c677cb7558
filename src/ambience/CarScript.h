#pragma once
// CarScript: a passing car. It drives a fixed distance straight along its own
// right-hand axis (local +x) at an even speed, then removes itself.
#include "platform/scene/Component.h"

class CarScript : public platform::Behaviour {
 public:
  static constexpr float kDistance = 80.0f;  // world units: from beyond one end of the street to beyond the other
  static constexpr float kSeconds = 6.0f;    // the whole drive, and so the car's whole life

  const char* ClassName() const override { return "CarScript"; }

  // Starts the drive from where the car stands, the way it faces.
  void StartMove();
};
