#pragma once
// BotHand: the automatic player's finger. Everything it does is pushed into the
// world's Input as a finger's events would be — a press held a frame or two and
// released, or a press that moves for a while and lifts — so its taps are picked
// by the same ray and the same on-screen hit tests as a person's.
#include "platform/input/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace platform {
class World;
}

namespace bot {

class BotHand {
 public:
  // What the hand has pushed, frame by frame (kept only when `record` is set): a test
  // replays it into a world without the bot.
  struct Sent {
    int64_t frame = 0;  // the world's frame count when pushed (applied at the next frame)
    platform::InputEvent event;
  };

  // Presses at `pixel` (screen pixels) and lifts after `holdFrames` frames (at least 1).
  void Tap(glm::vec2 pixel, int holdFrames);
  // Presses at `from`, moves by `by` pixels over `seconds` of game time, then lifts.
  void Drag(glm::vec2 from, glm::vec2 by, float seconds);
  // Once a frame: the moves of a drag, the lift when it is due.
  void Step(platform::World& world);
  // A press of this hand is down or queued.
  bool busy() const { return phase_ != Phase::Free; }

  bool record = false;
  std::vector<Sent> sent;

 private:
  enum class Phase { Free, PressDue, Holding, Dragging, Lifting };
  void Push(platform::World& world, platform::InputEvent event);

  Phase phase_ = Phase::Free;
  glm::vec2 from_{0.0f}, by_{0.0f};
  glm::vec2 liftAt_{0.0f};   // where a drag's last move went
  int holdFrames_ = 0;       // frames left before the lift of a tap
  float seconds_ = 0.0f;     // length of the drag
  double dragStart_ = 0.0;   // game time of the drag's press
  bool isDrag_ = false;
};

}  // namespace bot
