#pragma once
// DemoWalker: walks its agent from one point of a round to the next, for ever.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace demo {

class DemoWalker : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "DemoWalker"; }
  void DumpState(nlohmann::json& out) const override;

  std::vector<glm::vec3> points;  // the round, world units
  int next = 0;
  int arrivals = 0;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace demo
