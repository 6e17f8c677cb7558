#pragma once
// Tween: a handle to one running tween, a small value to copy and keep. Every
// call on a handle whose tween has ended (completed, killed, or its target
// destroyed) does nothing, so a holder never needs to check first. A handle
// belongs to one world and must not outlive it.
//
//   tween::Move(transform(), target, 0.8f).SetEase(Ease::InQuart).OnComplete([this] { Land(); });
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace platform {

class Tweens;

// How a tween with several runs plays them: each from the start again, or back
// and forth (every second run plays backwards).
enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;  // an empty handle: never active

  // The curve of progress over time (default kDefaultEase).
  Tween SetEase(Ease ease) const;
  // Plays `loops` runs in all (1: once; 0 counts as 1; -1: endless, never completes).
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Called once when the last run has finished (or at Kill with complete); replaces any earlier one.
  Tween OnComplete(std::function<void()> callback) const;
  // Waits `seconds` of game time (>= 0) before the first run starts moving.
  Tween SetDelay(float seconds) const;

  // Ends the tween. With `complete` it first jumps to its end value (for an endless
  // tween the end of a forward run) and calls its completion callback.
  void Kill(bool complete = false) const;
  void Pause() const;  // holds the tween where it is, delay included
  void Play() const;   // resumes a paused tween

  // Not yet completed, killed or ended with its target (paused counts as active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class Tweens;
  Tween(Tweens* tweens, uint32_t slot, uint32_t generation) : tweens_(tweens), slot_(slot), generation_(generation) {}

  Tweens* tweens_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace platform
