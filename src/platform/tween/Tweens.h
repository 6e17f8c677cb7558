#pragma once
// Tweens: the world's running tweens, advanced once a frame by the frame's game
// time, after the routines and before LateUpdate. The world owns one
// (World::tweens()); game code usually starts tweens through the creators in
// platform/tween/Tweening.h, which find it through the target's object.
//
// Rules every tween follows:
//  - start values are read when the tween is created;
//  - a tween whose target (object, fader or owner component) has been destroyed
//    ends quietly: no value is written, no callback runs;
//  - a tween created while the tweens are being advanced (in a completion
//    callback, say) first moves in the next frame;
//  - a completion callback runs once, and may start, kill or pause tweens and
//    destroy objects.
#include "platform/scene/Ref.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tween.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class Component;
class GroupFader;
class Random;
class SceneObject;
class Transform;

// A shake of an object's local position about where it stands.
struct ShakeParams {
  float seconds = 1.0f;       // length of the shake; it ends back on the start position
  glm::vec3 strength{1.0f};   // largest offset along each local axis (parent units); 0 keeps an axis still
  float vibrato = 10.0f;      // shakes per second (at least one shake in all)
  float randomness = 90.0f;   // degrees, 0..180: how far each shake may turn away from straight back
  bool snapping = false;      // rounds the position to whole units
  bool fadeOut = true;        // the strength dies down towards 0 over the shake
};

class Tweens {
 public:
  static constexpr int kDefaultPathResolution = 10;  // samples per path segment for its length table

  Tweens();
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Advances every running tween by `dt` seconds of game time.
  void Update(float dt);

  // --- creators (see Tweening.h for the short forms) ------------------------------
  // World position to `to` in `seconds`.
  Tween Move(Transform& target, const glm::vec3& to, float seconds);
  // One coordinate (0 x, 1 y, 2 z) of the world position to `to`; the others are left as they are.
  Tween MoveAxis(Transform& target, int axis, float to, float seconds);
  // Local scale to `to`.
  Tween Scale(Transform& target, const glm::vec3& to, float seconds);
  // The fader's alpha to `to` (0..1).
  Tween Fade(GroupFader& target, float to, float seconds);
  // Any float: starts from get(), calls set(value) each frame; ends with `owner`.
  Tween Float(Component& owner, const std::function<float()>& get, std::function<void(float)> set, float to,
              float seconds);
  // World position along a Catmull-Rom curve from where the object stands through
  // each of `points`, at constant speed (before the ease), ending exactly on the last.
  Tween Path(Transform& target, std::span<const glm::vec3> points, float seconds,
             int resolution = kDefaultPathResolution);
  // Shakes the local position (offsets drawn from `random` now, at creation); the
  // ease shapes each leg from one shake to the next.
  Tween Shake(Transform& target, const ShakeParams& params, Random& random);

  // Ends every tween whose target is `object` (its transform, a fader or an owner
  // component on it); with `complete` each jumps to its end and calls back. Returns how many.
  int Kill(const SceneObject& object, bool complete = false);
  // Tweens not yet ended (paused ones included; one whose target died counts until the next Update).
  size_t ActiveCount() const;

 private:
  friend class Tween;

  enum class Kind : uint8_t { Move, MoveAxis, Scale, Fade, Float, Path, Shake };

  // What the frame loop touches for every tween, kept together and small.
  struct Slot {
    std::shared_ptr<Liveness> life;    // the target's; the tween ends quietly once it reads dead
    const SceneObject* object = nullptr;  // identity for Kill(object); never dereferenced
    Transform* transform = nullptr;
    GroupFader* fader = nullptr;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0.0f;  // seconds of one run
    double elapsed = 0.0;   // seconds played since the first run began (wrapped when endless)
    double delay = 0.0;     // seconds still to wait
    int loops = 1;          // runs in all; -1 endless
    uint32_t generation = 1;
    uint32_t bornPass = 0;  // the Update pass it was created in; it sits that pass out
    Kind kind = Kind::Move;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t axis = 0;
    bool active = false;
    bool paused = false;
    bool snapping = false;
    bool finishing = false;  // jumping to its end value right now
  };
  // What only some tweens need; kept apart so that the frame loop stays dense.
  struct Extra {
    std::function<void()> onComplete;
    std::function<void(float)> set;
    CatmullRomPath path;
    std::vector<glm::vec3> waypoints;  // the shake's positions, start first and last
  };

  uint32_t Create(Kind kind, const Object& life, const SceneObject& object, float seconds);
  Tween HandleOf(uint32_t slot) { return Tween(this, slot, slots_[slot].generation); }
  Slot* Get(uint32_t slot, uint32_t generation);
  const Slot* Get(uint32_t slot, uint32_t generation) const;
  // The live slot behind a handle, or null (empty handle, ended tween).
  static Slot* Lookup(const Tween& handle);
  void Kill(uint32_t slot, uint32_t generation, bool complete);

  void Advance(uint32_t slot, float dt);
  void Apply(uint32_t slot, float fraction);  // fraction of the current run's time, 0..1
  float EndFraction(const Slot& s) const;
  void Finish(uint32_t slot);                  // jump to the end, then complete
  void Release(uint32_t slot);
  void RecycleReleased();
  void BeginUserCalls() { ++depth_; }
  void EndUserCalls();

  std::vector<Slot> slots_;
  std::deque<Extra> extras_;        // a deque: a setter may create tweens while it runs
  std::vector<uint32_t> free_;      // slots ready for reuse
  std::vector<uint32_t> released_;  // ended slots whose callbacks may still be running
  uint32_t pass_ = 0;
  int depth_ = 0;                   // Update or a completion in progress
  bool updating_ = false;
};

}  // namespace platform
