#pragma once
// Bot: the automatic player (--bot). It plays as a person would: it waits a
// human pause, looks at what the view shows (BotEyes), chooses one thing to do
// (BotChoice, whose header states the rule) and does it with its finger
// (BotHand), which goes through the world's Input like any press.
//
// Pauses: after each action or look, 0.3 + 1.7 u² seconds for u uniform in [0, 1]
// — mostly quick (the median is 0.72 s), now and then a long look of up to 2 s. A tap
// holds the press for one or two frames. Pauses and hold frames come from a random
// stream of its own, seeded from the run's seed mixed with a constant, never from
// the world's: the world draws exactly what it would for a person's taps, and a run
// repeats by seed.
//
// It thinks only when its pause has ended, so a frame between costs one comparison.
// It waits while the pointer is held by someone else (a script's drag, the mouse).
#include "bot/BotChoice.h"
#include "bot/BotEyes.h"
#include "bot/BotHand.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>
#include <memory>
#include <string>

namespace platform {
class World;
}

namespace bot {

class Bot : public platform::Component {
 public:
  static constexpr float kShortestPause = 0.3f;   // seconds
  static constexpr float kPauseSpread = 1.7f;     // seconds: the longest pause is 2 s
  static constexpr int kMostHoldFrames = 2;       // a tap is held 1..2 frames
  static constexpr float kDragSeconds = 0.5f;     // one drag of the row or the camera
  static constexpr size_t kRecentActions = 8;     // the dump's ring of last actions
  static constexpr uint64_t kSeedMix = 0xB07C0FFEE5EEDull;  // keeps its stream apart from the world's

  // Adds the automatic player to `world` (whose scene is built), its stream seeded from `seed`.
  static Bot* Start(platform::World& world, uint64_t seed);
  // The world's automatic player, or null when it has none.
  static Bot* Of(platform::World& world);

  const char* ClassName() const override { return "Bot"; }
  // Its part of the state dump: the last actions, counts by kind, what it waits for.
  nlohmann::json Report() const;

  BotHand& hand() { return hand_; }
  int64_t actions() const { return actions_; }
  int64_t count(Action::Kind kind) const { return counts_[static_cast<size_t>(kind)]; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Think();
  // What this look tells about the room in view, for when the bot is in the other one.
  void Remember(const Sight& sight);
  void Act(const Action& action);
  float Pause();

  struct Done {
    double time = 0.0;
    Action::Kind kind = Action::Kind::Wait;
    std::string what;
    glm::vec2 pixel{0.0f};
  };
  // A cooking station's ring at a look, to tell when it will be done.
  struct RingSeen {
    platform::Ref<platform::SceneObject> station;
    double time = 0.0;
    float angle = 0.0f;
  };

  platform::Random random_;
  std::unique_ptr<BotEyes> eyes_;
  BotHand hand_;
  Memory memory_;
  double nextThink_ = 0.0;
  std::vector<RingSeen> rings_;  // the cooking stations at the last look at the kitchen
  std::deque<Done> recent_;
  std::array<int64_t, Action::kKinds> counts_{};
  int64_t actions_ = 0;
  int64_t looks_ = 0;
  std::string waitingFor_;
};

}  // namespace bot
