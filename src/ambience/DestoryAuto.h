#pragma once
// DestoryAuto: removes its object 3 s after it starts — carried by every effect
// that is made for one showing (a purchase puff, the coin burst), never by one
// that is shown and hidden again.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class DestoryAuto : public platform::Component {
 public:
  static constexpr float kLifetime = 3.0f;  // seconds from the start to the removal

  const char* ClassName() const override { return "DestoryAuto"; }

 protected:
  void Start() override;

 private:
  platform::Routine Idestory();
};
