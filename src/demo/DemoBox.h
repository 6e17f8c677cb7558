#pragma once
// DemoBox: a box that hops and changes colour when tapped.
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>

namespace demo {

class DemoBox : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "DemoBox"; }
  void DumpState(nlohmann::json& out) const override;

  int taps = 0;

 protected:
  void OnTap() override;
};

}  // namespace demo
