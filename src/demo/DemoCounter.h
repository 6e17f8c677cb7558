#pragma once
// DemoCounter: counts the clicks of the button on its object, so a run's state
// dump shows that the on-screen button was pressed.
#include "platform/scene/Component.h"

namespace demo {

class DemoCounter : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "DemoCounter"; }
  void DumpState(nlohmann::json& out) const override;

  int clicks = 0;

 protected:
  void Awake() override;
};

}  // namespace demo
