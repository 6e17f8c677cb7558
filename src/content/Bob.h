#pragma once
// Bob: moves its object to and fro along one local direction, as a pointing hand
// taps at what it points to. Pure looks, out of the state dump.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace content {

class Bob : public platform::Component {
 public:
  const char* ClassName() const override { return "Bob"; }

  glm::vec3 travel{0.0f, 12.0f, 0.0f};  // local units from the rest place to the far end
  float period = 1.0f;                  // seconds of one out-and-back

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  glm::vec3 rest_{0.0f};
  float startTime_ = 0.0f;
};

}  // namespace content
