#pragma once
// Twinkle: keeps a still effect alive — it turns its object about local up and
// swells it gently (the ready sparkle over a station). Pure looks: no state that
// the game reads, so it stays out of the state dump.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace content {

class Twinkle : public platform::Component {
 public:
  const char* ClassName() const override { return "Twinkle"; }

  float spin = 90.0f;     // degrees per second about local up
  float swell = 0.12f;    // fraction of the rest scale added at the top of a swell
  float period = 0.8f;    // seconds of one swell

 protected:
  void Awake() override;
  void Update() override;

 private:
  glm::vec3 restScale_{1.0f};
  float startTime_ = 0.0f;
};

}  // namespace content
