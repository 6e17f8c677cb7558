// The automatic player in a world of the whole scene: it changes the world only
// through Input, and never draws from the world's random stream.
#include "bot/Bot.h"
#include "content/Content.h"
#include "game/GameData.h"
#include "game/GameStats.h"
#include "platform/app/StateDump.h"
#include "platform/input/Input.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr float kFrame = platform::Clock::kHeadlessFrameTime;
constexpr int kMinuteOfFrames = 60 * 60;

// The next draws of a copy of the world's stream: equal draws, equal streams.
std::array<float, 4> NextDraws(platform::World& world) {
  platform::Random copy = world.random();
  return {copy.Value(), copy.Value(), copy.Value(), copy.Value()};
}

// A new game's scene, as the program builds it.
void BuildGame(platform::World& world) {
  platform::Input::Of(world);
  content::BuildScene(world);
}

TEST(BotTest, ItsPressesAloneReplayedGiveTheSameWorldAndTheSameRandomStream) {
  platform::World played(nullptr, 7);
  BuildGame(played);
  bot::Bot* player = bot::Bot::Start(played, 7);
  player->hand().record = true;
  for (int i = 0; i < 2 * kMinuteOfFrames; ++i) played.Frame(kFrame);
  ASSERT_GT(player->actions(), 20);
  const std::vector<bot::BotHand::Sent> presses = player->hand().sent;
  const std::array<float, 4> drawsPlayed = NextDraws(played);
  const nlohmann::json statsPlayed = GameStats::Of(played).ToJson();
  const nlohmann::json dumpPlayed = platform::DumpState(played);

  // The same seed, no bot: only its input events, pushed at the frames it pushed them.
  platform::World replayed(nullptr, 7);
  BuildGame(replayed);
  size_t next = 0;
  for (int i = 0; i < 2 * kMinuteOfFrames; ++i) {
    while (next < presses.size() && presses[next].frame == replayed.frameCount())
      platform::Input::Of(replayed).Push(presses[next++].event);
    replayed.Frame(kFrame);
  }
  EXPECT_EQ(next, presses.size());
  EXPECT_EQ(NextDraws(replayed), drawsPlayed);
  EXPECT_EQ(GameStats::Of(replayed).ToJson(), statsPlayed);
  EXPECT_EQ(platform::DumpState(replayed), dumpPlayed);
}

TEST(BotTest, EveryActionIsOnePressOfTheInput) {
  platform::World world(nullptr, 3);
  BuildGame(world);
  bot::Bot* player = bot::Bot::Start(world, 3);
  for (int i = 0; i < kMinuteOfFrames; ++i) world.Frame(kFrame);
  world.Frame(kFrame);  // the last press lands
  EXPECT_GT(player->actions(), 10);
  EXPECT_EQ(platform::Input::Of(world).pressCount(), player->actions());
}

TEST(BotTest, TheSameSeedRepeatsItsActionsAnotherSeedDoesNot) {
  // Two bots of different seeds in worlds of one seed: their actions part ways.
  auto actionTimes = [](uint64_t botSeed) {
    platform::World world(nullptr, 1);
    BuildGame(world);
    bot::Bot* player = bot::Bot::Start(world, botSeed);
    for (int i = 0; i < kMinuteOfFrames / 2; ++i) world.Frame(kFrame);
    return player->Report().at("recent");
  };
  EXPECT_EQ(actionTimes(11), actionTimes(11));
  EXPECT_NE(actionTimes(11), actionTimes(12));
}

}  // namespace
