#pragma once
// The short forms that start tweens: each finds the world's tweens through the
// target's scene object and returns the new tween's handle, ready for chaining:
//
//   tween::MoveY(cake.transform(), 1.2f, 0.8f).SetEase(Ease::OutBack).OnComplete([this] { Pipe(); });
//
// Times are seconds of game time; positions world units unless said otherwise.
// Every tween without SetEase uses kDefaultEase.
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

#include <glm/vec3.hpp>

#include <functional>
#include <span>

namespace platform {

class Component;
class GroupFader;
class SceneObject;
class Transform;

namespace tween {

// World position to `to`.
Tween Move(Transform& target, const glm::vec3& to, float seconds);
// One coordinate of the world position; the other two are left as they are.
Tween MoveX(Transform& target, float to, float seconds);
Tween MoveY(Transform& target, float to, float seconds);
Tween MoveZ(Transform& target, float to, float seconds);
// Local scale to `to` (the float form scales all three axes alike).
Tween Scale(Transform& target, const glm::vec3& to, float seconds);
Tween Scale(Transform& target, float to, float seconds);
// A group fader's alpha to `to` (0..1).
Tween Fade(GroupFader& target, float to, float seconds);
// Any float, read once by `get` now and written by `set` each frame (a material
// parameter, say); the tween ends with `owner`.
Tween To(Component& owner, const std::function<float()>& get, std::function<void(float)> set, float to,
         float seconds);
// Along a Catmull-Rom curve from the current world position through `points`,
// at constant speed, ending exactly on the last point. `resolution`: samples per
// segment for measuring the curve (at least 1).
Tween Path(Transform& target, std::span<const glm::vec3> points, float seconds,
           int resolution = Tweens::kDefaultPathResolution);
// Shakes the local position and brings it back to where it was; the offsets come
// from the world's random source.
Tween ShakePosition(Transform& target, const ShakeParams& params);
Tween ShakePosition(Transform& target, float seconds, const glm::vec3& strength);

// Ends every tween of `object` (with `complete`: each jumps to its end and calls
// back). Returns how many ended.
int Kill(SceneObject& object, bool complete = false);
int Kill(Transform& target, bool complete = false);

}  // namespace tween
}  // namespace platform
