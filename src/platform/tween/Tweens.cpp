#include "platform/tween/Tweens.h"

#include "platform/random/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/GroupFader.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr float kMaxShakeRandomness = 180.0f;  // degrees; more would only repeat directions
constexpr float kMaxShakes = 10000.0f;         // far beyond anything visible; bounds the table
constexpr float kTinyLength = 1e-4f;           // a direction shorter than this has no heading
// Frame times are floats summed in double; a run whose end is missed by less than
// this has ended, so a 1 s tween made of ten 0.1 s frames ends in the tenth.
constexpr double kTimeEpsilon = 1e-6;

// Keeps only the axes that shake.
glm::vec3 Masked(const glm::vec3& v, const glm::vec3& mask) { return v * mask; }

glm::vec3 FirstShakeDirection(Random& random, const glm::vec3& mask) {
  for (;;) {
    glm::vec3 d = Masked(random.InsideUnitSphere(), mask);
    if (glm::length(d) > kTinyLength) return glm::normalize(d);
  }
}

// Roughly back the way the last shake went, turned by up to `randomness` degrees
// towards a random side within the shaking axes, so shakes alternate sides
// without repeating one line.
glm::vec3 NextShakeDirection(Random& random, const glm::vec3& previous, float randomness, const glm::vec3& mask) {
  glm::vec3 back = -previous;
  glm::vec3 side = Masked(random.InsideUnitSphere(), mask);
  side -= glm::dot(side, back) * back;
  float radians = glm::radians(random.Range(-randomness, randomness));
  if (glm::length(side) < kTinyLength) return back;  // a single axis: straight back
  return glm::normalize(back * std::cos(radians) + glm::normalize(side) * std::sin(radians));
}

// The shake's positions: the start, one offset per shake, and the start again.
void BuildShake(const glm::vec3& start, const ShakeParams& p, Random& random, std::vector<glm::vec3>& out) {
  out.clear();
  out.push_back(start);
  glm::vec3 mask(p.strength.x != 0.0f, p.strength.y != 0.0f, p.strength.z != 0.0f);
  float wanted = p.vibrato * p.seconds;
  int shakes = wanted >= 1.0f ? static_cast<int>(std::lround(std::min(wanted, kMaxShakes))) : 1;
  if (mask != glm::vec3(0.0f)) {
    float randomness = std::clamp(p.randomness, 0.0f, kMaxShakeRandomness);
    glm::vec3 direction = FirstShakeDirection(random, mask);
    for (int k = 0; k < shakes; ++k) {
      if (k > 0) direction = NextShakeDirection(random, direction, randomness, mask);
      float fade = p.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(shakes) : 1.0f;
      out.push_back(start + direction * p.strength * fade);
    }
  }
  out.push_back(start);
}

// Each leg from one shake position to the next is eased on its own.
glm::vec3 ShakeAt(const std::vector<glm::vec3>& waypoints, float fraction, Ease ease) {
  size_t legs = waypoints.size() - 1;
  float x = fraction * static_cast<float>(legs);
  size_t leg = std::min(static_cast<size_t>(std::max(x, 0.0f)), legs - 1);
  return glm::mix(waypoints[leg], waypoints[leg + 1], EaseValue(ease, x - static_cast<float>(leg)));
}

}  // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

// --- creation ---------------------------------------------------------------------

uint32_t Tweens::Create(Kind kind, const Object& life, const SceneObject& object, float seconds) {
  if (depth_ == 0) RecycleReleased();
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    extras_.emplace_back();
  }
  Slot& s = slots_[i];
  uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.life = life.Life();
  s.object = &object;
  s.kind = kind;
  s.duration = std::max(0.0f, seconds);
  s.bornPass = pass_;
  s.active = true;
  return i;
}

Tween Tweens::Move(Transform& target, const glm::vec3& to, float seconds) {
  uint32_t i = Create(Kind::Move, target.gameObject(), target.gameObject(), seconds);
  Slot& s = slots_[i];
  s.transform = &target;
  s.from = target.position();
  s.to = to;
  return HandleOf(i);
}

Tween Tweens::MoveAxis(Transform& target, int axis, float to, float seconds) {
  uint32_t i = Create(Kind::MoveAxis, target.gameObject(), target.gameObject(), seconds);
  Slot& s = slots_[i];
  s.transform = &target;
  s.axis = static_cast<uint8_t>(std::clamp(axis, 0, 2));
  s.from.x = target.position()[s.axis];
  s.to.x = to;
  return HandleOf(i);
}

Tween Tweens::Scale(Transform& target, const glm::vec3& to, float seconds) {
  uint32_t i = Create(Kind::Scale, target.gameObject(), target.gameObject(), seconds);
  Slot& s = slots_[i];
  s.transform = &target;
  s.from = target.localScale();
  s.to = to;
  return HandleOf(i);
}

Tween Tweens::Fade(GroupFader& target, float to, float seconds) {
  uint32_t i = Create(Kind::Fade, target, target.gameObject(), seconds);
  Slot& s = slots_[i];
  s.fader = &target;
  s.from.x = target.alpha;
  s.to.x = to;
  return HandleOf(i);
}

Tween Tweens::Float(Component& owner, const std::function<float()>& get, std::function<void(float)> set, float to,
                    float seconds) {
  float from = get ? get() : 0.0f;
  uint32_t i = Create(Kind::Float, owner, owner.gameObject(), seconds);
  slots_[i].from.x = from;
  slots_[i].to.x = to;
  extras_[i].set = std::move(set);
  return HandleOf(i);
}

Tween Tweens::Path(Transform& target, std::span<const glm::vec3> points, float seconds, int resolution) {
  uint32_t i = Create(Kind::Path, target.gameObject(), target.gameObject(), seconds);
  slots_[i].transform = &target;
  extras_[i].path.Build(target.position(), points, resolution);
  return HandleOf(i);
}

Tween Tweens::Shake(Transform& target, const ShakeParams& params, Random& random) {
  uint32_t i = Create(Kind::Shake, target.gameObject(), target.gameObject(), params.seconds);
  Slot& s = slots_[i];
  s.transform = &target;
  s.snapping = params.snapping;
  BuildShake(target.localPosition(), params, random, extras_[i].waypoints);
  return HandleOf(i);
}

// --- the frame ----------------------------------------------------------------------

void Tweens::Update(float dt) {
  ++pass_;
  updating_ = true;
  BeginUserCalls();
  // Slots added during the pass are new tweens; they wait for the next pass.
  const auto count = static_cast<uint32_t>(slots_.size());
  for (uint32_t i = 0; i < count; ++i) {
    const Slot& s = slots_[i];
    if (!s.active || s.bornPass == pass_) continue;
    if (!s.life->alive) {
      Release(i);  // paused ones too, or their places would never come free
      continue;
    }
    if (!s.paused) Advance(i, dt);
  }
  updating_ = false;
  EndUserCalls();
}

void Tweens::Advance(uint32_t slot, float dt) {
  Slot& s = slots_[slot];
  double step = dt;
  if (s.delay > 0.0) {
    if (step + kTimeEpsilon < s.delay) {
      s.delay -= step;
      return;
    }
    step = std::max(0.0, step - s.delay);
    s.delay = 0.0;
  }
  s.elapsed += step;
  const bool endless = s.loops < 0;
  const double duration = s.duration;
  if (duration <= 0.0) {
    if (endless)
      Apply(slot, 1.0f);
    else
      Finish(slot);
    return;
  }
  if (endless) {
    // Wrapped to whole back-and-forths so that the time stays precise however long it runs.
    double period = s.loopType == LoopType::Yoyo ? 2.0 * duration : duration;
    s.elapsed = std::fmod(s.elapsed, period);
  } else if (s.elapsed + kTimeEpsilon >= duration * s.loops) {
    Finish(slot);
    return;
  }
  double run = std::floor(s.elapsed / duration);
  auto fraction = static_cast<float>(std::min((s.elapsed - run * duration) / duration, 1.0));
  bool backwards = s.loopType == LoopType::Yoyo && std::fmod(run, 2.0) != 0.0;
  Apply(slot, backwards ? 1.0f - fraction : fraction);
}

void Tweens::Apply(uint32_t slot, float fraction) {
  const Slot& s = slots_[slot];
  switch (s.kind) {
    case Kind::Move:
      s.transform->SetPosition(glm::mix(s.from, s.to, EaseValue(s.ease, fraction)));
      break;
    case Kind::MoveAxis: {
      glm::vec3 p = s.transform->position();
      p[s.axis] = glm::mix(s.from.x, s.to.x, EaseValue(s.ease, fraction));
      s.transform->SetPosition(p);
      break;
    }
    case Kind::Scale:
      s.transform->SetLocalScale(glm::mix(s.from, s.to, EaseValue(s.ease, fraction)));
      break;
    case Kind::Fade:
      s.fader->alpha = glm::mix(s.from.x, s.to.x, EaseValue(s.ease, fraction));
      break;
    case Kind::Float: {
      float value = glm::mix(s.from.x, s.to.x, EaseValue(s.ease, fraction));
      if (extras_[slot].set) extras_[slot].set(value);  // the slot may move meanwhile; it is not touched after
      break;
    }
    case Kind::Path: {
      const CatmullRomPath& path = extras_[slot].path;
      s.transform->SetPosition(path.PointAtDistance(EaseValue(s.ease, fraction) * path.length()));
      break;
    }
    case Kind::Shake: {
      glm::vec3 p = ShakeAt(extras_[slot].waypoints, fraction, s.ease);
      s.transform->SetLocalPosition(s.snapping ? glm::round(p) : p);
      break;
    }
  }
}

float Tweens::EndFraction(const Slot& s) const {
  // An even number of back-and-forth runs ends where it began.
  bool endsBackwards = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  return endsBackwards ? 0.0f : 1.0f;
}

void Tweens::Finish(uint32_t slot) {
  if (slots_[slot].finishing) return;  // a setter completing its own tween while it ends
  slots_[slot].finishing = true;
  BeginUserCalls();
  uint32_t generation = slots_[slot].generation;
  Apply(slot, EndFraction(slots_[slot]));
  // A setter may have ended its own tween; then there is nothing left to complete.
  if (Get(slot, generation)) {
    std::function<void()> callback = std::move(extras_[slot].onComplete);
    extras_[slot].onComplete = nullptr;
    Release(slot);
    if (callback) callback();
  }
  EndUserCalls();
}

// --- ending -----------------------------------------------------------------------------

void Tweens::Release(uint32_t slot) {
  Slot& s = slots_[slot];
  s.active = false;
  ++s.generation;
  s.life.reset();
  s.transform = nullptr;
  s.fader = nullptr;
  released_.push_back(slot);
  if (depth_ == 0) RecycleReleased();
}

void Tweens::RecycleReleased() {
  for (uint32_t slot : released_) {
    extras_[slot].onComplete = nullptr;
    extras_[slot].set = nullptr;
    free_.push_back(slot);
  }
  released_.clear();
}

void Tweens::EndUserCalls() {
  if (--depth_ == 0) RecycleReleased();
}

void Tweens::Kill(uint32_t slot, uint32_t generation, bool complete) {
  Slot* s = Get(slot, generation);
  if (!s) return;
  if (complete && s->life->alive)
    Finish(slot);
  else
    Release(slot);
}

int Tweens::Kill(const SceneObject& object, bool complete) {
  // Gathered first: the callbacks may start or end tweens of this object meanwhile.
  std::vector<Tween> targets;
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].active && slots_[i].object == &object) targets.push_back(HandleOf(i));
  int killed = 0;
  for (const Tween& t : targets) {
    const Slot* s = Get(t.slot_, t.generation_);
    if (!s) continue;
    if (s->life->alive) ++killed;
    Kill(t.slot_, t.generation_, complete);
  }
  return killed;
}

size_t Tweens::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.active && s.life->alive; }));
}

// --- handles --------------------------------------------------------------------------

Tweens::Slot* Tweens::Get(uint32_t slot, uint32_t generation) {
  if (slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return s.active && s.generation == generation ? &s : nullptr;
}

const Tweens::Slot* Tweens::Get(uint32_t slot, uint32_t generation) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.active && s.generation == generation ? &s : nullptr;
}

Tweens::Slot* Tweens::Lookup(const Tween& handle) {
  return handle.tweens_ ? handle.tweens_->Get(handle.slot_, handle.generation_) : nullptr;
}

}  // namespace platform
