/*
 * Carries out calls on a handle by changing the slot it names in its pool. Lookup matches slot and
 * generation, so a handle to a released tween finds nothing and the call is dropped; setters
 * return the handle for chaining.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Tweens.h"

#include <algorithm>
#include <utility>

namespace platform {

Tween Tween::SetEase(Ease ease) const {
  if (auto* s = Tweens::Lookup(*this)) s->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (auto* s = Tweens::Lookup(*this)) {
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (Tweens::Lookup(*this)) tweens_->extras_[slot_].onComplete = std::move(callback);
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (auto* s = Tweens::Lookup(*this)) s->delay = std::max(0.0f, seconds);
  return *this;
}

void Tween::Kill(bool complete) const {
  if (tweens_) tweens_->Kill(slot_, generation_, complete);
}

void Tween::Pause() const {
  if (auto* s = Tweens::Lookup(*this)) s->paused = true;
}

void Tween::Play() const {
  if (auto* s = Tweens::Lookup(*this)) s->paused = false;
}

bool Tween::IsActive() const {
  const auto* s = Tweens::Lookup(*this);
  // A slot stays active after its target dies until an Update or Kill releases it, hence the
  // second check.
  return s && s->life->alive;
}

bool Tween::IsPlaying() const { return IsActive() && !Tweens::Lookup(*this)->paused; }

}  // namespace platform
