#include "content/Bob.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace content {

void Bob::Awake() { rest_ = transform().localPosition(); }

// Each showing starts at the rest place.
void Bob::OnEnable() { startTime_ = world().time(); }

void Bob::Update() {
  const float t = world().time() - startTime_;
  // 0 at the rest place, 1 at the far end: a soft tap, not a jolt.
  const float out = 0.5f - 0.5f * std::cos(glm::two_pi<float>() * t / period);
  transform().SetLocalPosition(rest_ + travel * out);
}

}  // namespace content
