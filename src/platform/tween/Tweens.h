#pragma once
// Tweens: the world's running tweens (placeholder until the tween library lands).
namespace platform {

class Tweens {
 public:
  // Advances every tween by `dt` seconds of game time.
  void Update(float dt) { (void)dt; }
};

}  // namespace platform
