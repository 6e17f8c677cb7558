/*
 * Keeps playback as an anchor, a game-clock time paired with a clip offset, and computes the place
 * from it on demand instead of advancing a counter. Queries and most transitions first call
 * Settle, which ends or wraps whatever has run out since. Starting and resuming hand the source to
 * the world's AudioDevice, if it has one.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace platform {

namespace {
// Frame times add up in floating point: a one-shot of 0.5 s started 30 frames of
// 1/60 s ago has ended even if the sum comes out a hair short.
constexpr double kEndTolerance = 1e-6;  // seconds of game time
}  // namespace

double AudioSource::Now() const { return world().timeExact(); }

double AudioSource::Position(double now) const {
  if (state_ != State::Playing) return anchorOffset_;
  // Clip seconds pass pitch_ times as fast as game seconds: anchored at 1 s with pitch 2, the
  // place 0.5 s later is 2 s.
  return anchorOffset_ + (now - anchorClock_) * pitch_;
}

void AudioSource::Settle() const {
  if (state_ != State::Playing) return;
  double length = clip ? clip->lengthExact() : 0.0;
  // Covers a clip taken away during play, and keeps a zero length out of the fmod below.
  if (length <= 0.0) {
    state_ = State::Stopped;
    anchorOffset_ = 0.0;
    return;
  }
  double now = Now();
  double position = Position(now);
  if (loop) {
    if (position >= length) {
      // A 2 s loop found at 5 s is anchored again at 1 s.
      anchorOffset_ = std::fmod(position, length);
      anchorClock_ = now;
    }
  } else if (position + kEndTolerance * pitch_ >= length) {
    state_ = State::Stopped;
    anchorOffset_ = 0.0;
  }
}

AudioSource::State AudioSource::state() const {
  Settle();
  return state_;
}

float AudioSource::time() const {
  Settle();
  return static_cast<float>(Position(Now()));
}

void AudioSource::Anchor(double offset) {
  anchorClock_ = Now();
  anchorOffset_ = offset;
}

void AudioSource::Play() {
  if (!enabled() || !gameObject().activeInHierarchy()) return;
  Settle();
  if (state_ == State::Paused) {
    UnPause();
    return;
  }
  if (!clip || clip->sampleCount() == 0) {
    Stop();
    return;
  }
  state_ = State::Playing;
  Anchor(0.0);
  ++cue_;
  NotifyDevice();
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  anchorOffset_ = 0.0;
}

void AudioSource::Pause() {
  Settle();
  if (state_ != State::Playing) return;
  // Must come before the state change: Position returns the old anchorOffset_ once the state is no
  // longer Playing.
  anchorOffset_ = Position(Now());
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Only the clock moves, so the time spent paused is not counted; the place does not jump, so
  // cue_ stays.
  anchorClock_ = Now();
  NotifyDevice();
}

void AudioSource::SetTime(float seconds) {
  Settle();
  if (state_ == State::Stopped) return;
  double length = clip ? clip->lengthExact() : 0.0;
  Anchor(std::clamp(static_cast<double>(seconds), 0.0, length));
  ++cue_;
  // During play, a seek to the very end stops a one-shot here and wraps a loop to 0.
  Settle();
}

void AudioSource::SetPitch(float pitch) {
  // Re-anchor first so the time already played keeps the old speed.
  Settle();
  if (state_ == State::Playing) Anchor(Position(Now()));
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Update() { Settle(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::NotifyDevice() {
  if (auto* device = world().GetSystem<AudioDevice>()) device->Track(*this);
}

void AudioSource::DumpState(nlohmann::json& out) const {
  static constexpr const char* kStateNames[] = {"stopped", "playing", "paused"};
  out = nlohmann::json::object();
  out["clip"] = clip ? clip->name() : "";
  out["state"] = kStateNames[static_cast<int>(state())];
  out["time"] = time();
  out["volume"] = volume;
  out["loop"] = loop;
}

}  // namespace platform
