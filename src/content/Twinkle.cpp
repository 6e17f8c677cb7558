/*
 * Derives rotation and scale from the time since Awake, not from the last frame, so no error
 * builds up over a long run.
 */
#include "content/Twinkle.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace content {

void Twinkle::Awake() {
  restScale_ = transform().localScale();
  startTime_ = world().time();
}

void Twinkle::Update() {
  const float t = world().time() - startTime_;
  transform().SetLocalRotation(platform::AngleAxis(spin * t, {0.0f, 1.0f, 0.0f}));
  const float wave = std::sin(glm::two_pi<float>() * t / period);
  // A swell of 0.12 moves the scale between 0.88 and 1.12 of rest.
  transform().SetLocalScale(restScale_ * (1.0f + swell * wave));
}

}  // namespace content
