#pragma once
// Clock: the game's time. Frames advance it by their frame time; fixed steps of
// 0.02 s run out of an accumulator so that game logic does not depend on the
// frame rate.
#include <cstdint>

namespace platform {

struct Clock {
  static constexpr float kFixedStep = 0.02f;          // seconds per fixed step
  static constexpr float kMaxFrameTime = 0.333f;      // longer frames are cut to this (catch-up limit)
  static constexpr float kHeadlessFrameTime = 1.0f / 60.0f;  // the headless driver's fixed frame time

  double time = 0.0;           // game seconds at the start of the current frame
  float deltaTime = 0.0f;      // seconds of the current frame
  int64_t frameCount = 0;      // frames begun so far
  double fixedTime = 0.0;      // game seconds of the last fixed step run
  double accumulator = 0.0;    // frame time not yet used by fixed steps
  bool inFixedStep = false;    // true while FixedUpdate calls are running
};

}  // namespace platform
