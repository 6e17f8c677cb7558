/*
 * Starts and ends tweens by reaching the world's pool through the target's scene object and
 * forwarding the call. The pool reads the start value during that call, so a delay chained on
 * afterwards does not refresh it.
 */
#include "platform/tween/Tweening.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/GroupFader.h"

#include <utility>

namespace platform::tween {

namespace {

constexpr int kAxisX = 0;
constexpr int kAxisY = 1;
constexpr int kAxisZ = 2;

Tweens& TweensOf(const SceneObject& object) { return object.world().tweens(); }

}  // namespace

Tween Move(Transform& target, const glm::vec3& to, float seconds) {
  return TweensOf(target.gameObject()).Move(target, to, seconds);
}

// Each step rereads the position and replaces one coordinate, so tweens on different axes of one
// target can run together.
Tween MoveX(Transform& target, float to, float seconds) {
  return TweensOf(target.gameObject()).MoveAxis(target, kAxisX, to, seconds);
}

Tween MoveY(Transform& target, float to, float seconds) {
  return TweensOf(target.gameObject()).MoveAxis(target, kAxisY, to, seconds);
}

Tween MoveZ(Transform& target, float to, float seconds) {
  return TweensOf(target.gameObject()).MoveAxis(target, kAxisZ, to, seconds);
}

Tween Scale(Transform& target, const glm::vec3& to, float seconds) {
  return TweensOf(target.gameObject()).Scale(target, to, seconds);
}

Tween Scale(Transform& target, float to, float seconds) { return Scale(target, glm::vec3(to), seconds); }

Tween Fade(GroupFader& target, float to, float seconds) {
  return TweensOf(target.gameObject()).Fade(target, to, seconds);
}

// `get` runs only during this call, but `set` is kept by the tween, so whatever it captures must
// stay valid while the tween runs.
Tween To(Component& owner, const std::function<float()>& get, std::function<void(float)> set, float to,
         float seconds) {
  return TweensOf(owner.gameObject()).Float(owner, get, std::move(set), to, seconds);
}

Tween Path(Transform& target, std::span<const glm::vec3> points, float seconds, int resolution) {
  return TweensOf(target.gameObject()).Path(target, points, seconds, resolution);
}

Tween ShakePosition(Transform& target, const ShakeParams& params) {
  World& world = target.gameObject().world();
  // The whole table of offsets is drawn from the random source here, not frame by frame.
  return world.tweens().Shake(target, params, world.random());
}

Tween ShakePosition(Transform& target, float seconds, const glm::vec3& strength) {
  ShakeParams params;
  params.seconds = seconds;
  params.strength = strength;
  return ShakePosition(target, params);
}

int Kill(SceneObject& object, bool complete) { return TweensOf(object).Kill(object, complete); }

// Ends the object's fades and float tweens too, not just those moving this transform.
int Kill(Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

}  // namespace platform::tween
