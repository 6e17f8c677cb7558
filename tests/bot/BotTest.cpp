// The automatic player in a world of the whole scene: it changes the world only
// through Input, and never draws from the world's random stream.
#include "bot/Bot.h"
#include "bot/BotEyes.h"
#include "cakes/ItemManager.h"
#include "game/GameManager.h"
#include "restaurant/DinnerTable.h"
#include "platform/nav/NavAgent.h"
#include "camera/CameraControl.h"
#include "content/Content.h"
#include "game/GameData.h"
#include "game/GameStats.h"
#include "platform/app/StateDump.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/services/NetworkReachability.h"
#include "platform/random/Random.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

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

// A save of its own in the temporary folder, removed at the end.
class TempSave {
 public:
  explicit TempSave(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".db")) {
    std::filesystem::remove(path_);
    store_ = platform::Store::Open(path_, &error_);
  }
  ~TempSave() {
    store_.reset();
    std::filesystem::remove(path_);
  }
  TempSave(const TempSave&) = delete;
  TempSave& operator=(const TempSave&) = delete;
  platform::Store* store() const { return store_.get(); }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
  std::unique_ptr<platform::Store> store_;
};

// The scene of a game on a save, as the program starts a headless world: silent, and
// online (no network notice).
void BuildHeadlessGame(platform::World& world) {
  platform::Input::Of(world);
  world.AddSystem(platform::AudioDevice::Open({.silent = true}));
  platform::NetworkReachability::Install(world, platform::ReachabilitySettings::ForRun(true));
  content::BuildScene(world);
}

// The game on a save with every table bought and the tutorial over, a second in.
class FullDiningRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(save.store()) << save.error();
    platform::Store& store = *save.store();
    for (int level = 0; level < GameData::kMostTables - 1; ++level) store.SetInt(GameData::TableKey(level), 1);
    store.SetInt("UnlockTableNumber", GameData::kMostTables);
    store.SetInt("GuideStep", 6);
    world = std::make_unique<platform::World>(&store, 5);
    BuildHeadlessGame(*world);
    for (int i = 0; i < 60; ++i) world->Frame(kFrame);
  }
  void TearDown() override { world.reset(); }

  TempSave save{"full-dining-room"};
  std::unique_ptr<platform::World> world;
};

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

// Along the dining room and back, again and again: each time the player's memory says
// the camera is at its first stop, it is where the slide starts, so that the first
// tables' money and the waiter's marker show there. (Stop by stop, the drags' small
// losses crept the first stop along the room until neither showed any more: the
// money piled up on those tables and no waiter was hired after the first.)
TEST(BotTest, TheDiningCameraComesBackToItsStartEveryRound) {
  TempSave save("bot-camera");
  ASSERT_TRUE(save.store()) << save.error();
  platform::World world(save.store(), 3);
  BuildHeadlessGame(world);
  bot::Bot* player = bot::Bot::Start(world, 3);
  const platform::SceneObject* eye = world.Find("Dining/Camera");
  ASSERT_NE(eye, nullptr);
  const CameraControl* camera = eye->GetComponent<CameraControl>();
  ASSERT_NE(camera, nullptr);
  int backAtStart = 0;
  bool away = false;
  for (int i = 0; i < 20 * kMinuteOfFrames; ++i) {
    world.Frame(kFrame);
    if (player->hand().busy()) continue;
    const int stop = player->Report().at("camera_stop").get<int>();
    if (stop != 0) {
      away = true;
    } else if (away) {
      away = false;
      ++backAtStart;
      EXPECT_EQ(camera->Distance, 0.0f) << "round " << backAtStart << " at " << world.timeExact() << " s";
    }
  }
  EXPECT_GE(backAtStart, 5) << "too few rounds along the room to tell";
}

// Money lands anywhere on a table's top (DinnerTable::MoneyArea): wherever that is, on
// every one of the twelve tables, the player sees it from one of its camera stops along
// the room, with nothing in front of it. (Money scattered past the tops of the tables by
// the right-hand wall lay off the screen from every stop, or behind the counter from the
// door: the pile there grew for as long as the game was played.)
using BotMoneyTest = FullDiningRoom;

TEST_F(BotMoneyTest, MoneyAnywhereOnAnyTableShowsFromOneOfTheCameraStops) {
  {
    platform::World& world = *this->world;
    GameManager::manger()->ChangeScene();
    world.Frame(kFrame);

    std::vector<DinnerTable*> tables;
    for (DinnerTable* table : world.FindComponents<DinnerTable>())
      if (table->gameObject().activeInHierarchy()) tables.push_back(table);
    ASSERT_EQ(tables.size(), static_cast<size_t>(GameData::kMostTables));
    platform::SceneObject* coin = ItemManager::Instance()->GetMoney();
    ASSERT_NE(coin, nullptr);
    coin->SetActive(true);
    // The top's corners, the middles of its edges and its centre.
    auto place = [&](const DinnerTable& table, int k) {
      glm::vec2 low, high;
      table.MoneyArea(&low, &high);
      const glm::vec2 f(static_cast<float>(k % 3) * 0.5f, static_cast<float>(k / 3) * 0.5f);
      return glm::vec3(low.x + (high.x - low.x) * f.x, table.Money->transform().position().y,
                       low.y + (high.y - low.y) * f.y);
    };
    constexpr int kPlaces = 9;
    std::vector<std::array<bool, kPlaces>> seen(tables.size(), std::array<bool, kPlaces>{});
    bot::BotEyes eyes(world);
    bot::BotHand hand;
    for (int stop = 0; stop < bot::kCameraStops; ++stop) {
      if (stop > 0) {
        // Along the room as the player slides it: a drag down from bare floor near the top.
        const std::optional<glm::vec2> from = eyes.Look().floorTop;
        ASSERT_TRUE(from.has_value()) << "stop " << stop;
        hand.Drag(*from, {0.0f, bot::kLookStep}, bot::Bot::kDragSeconds);
        while (hand.busy()) {
          hand.Step(world);
          world.Frame(kFrame);
        }
        world.Frame(kFrame);
      }
      for (size_t t = 0; t < tables.size(); ++t) {
        tables[t]->Moneys = {coin};
        for (int k = 0; k < kPlaces; ++k) {
          coin->transform().SetPosition(place(*tables[t], k));
          for (const bot::Seen& money : eyes.Look().money_) seen[t][static_cast<size_t>(k)] |= money.object == coin;
        }
        tables[t]->Moneys.clear();
      }
    }
    for (size_t t = 0; t < tables.size(); ++t)
      for (int k = 0; k < kPlaces; ++k)
        EXPECT_TRUE(seen[t][static_cast<size_t>(k)])
            << tables[t]->gameObject().PathName() << " at " << place(*tables[t], k).x << ", "
            << place(*tables[t], k).z << " shows from no stop";
  }
}

// A plate of the row that stands inside another (as the row closing up under a drag
// once left them) is not seen, neither on the screen nor beyond an edge: a tap there
// picks the plate in front. (The player tapped such a plate for ever, and no station
// was started again.)
TEST(BotTest, APlateBehindAnotherIsOutOfReach) {
  platform::World world(nullptr, 3);
  BuildGame(world);
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  GameManager* manager = GameManager::manger();
  ASSERT_NE(manager, nullptr);
  ASSERT_GE(manager->Cake_WaitMade.size(), 3u);
  platform::SceneObject* front = manager->Cake_WaitMade[0].get();
  platform::SceneObject* inside = manager->Cake_WaitMade[1].get();
  ASSERT_EQ(manager->Curr_ChoseCake.get(), front) << "the first plate stands raised";
  bot::BotEyes eyes(world);
  auto seen = [&](const platform::SceneObject* plate) {
    for (const bot::Sight::Plate& p : eyes.Look().plates)
      if (p.object == plate) return p;
    ADD_FAILURE() << "not on the row";
    return bot::Sight::Plate{};
  };
  ASSERT_TRUE(seen(inside).pixel.has_value()) << "in its own slot it shows";

  // Where the dump of the stuck run had it: 0.4 to the right of the raised plate.
  const glm::vec3 at = inside->transform().position();
  inside->transform().SetPosition({front->transform().position().x + 0.4f, at.y, at.z});
  world.Frame(kFrame);  // the colliders follow
  const bot::Sight::Plate hidden = seen(inside);
  EXPECT_FALSE(hidden.pixel.has_value());
  EXPECT_EQ(hidden.side, 0);
  EXPECT_TRUE(seen(front).pixel.has_value());
  EXPECT_TRUE(seen(manager->Cake_WaitMade[2].get()).pixel.has_value());
}

// A waiter from behind the farthest table on the right (table 11), sent to rest by the
// counter, walks round the table's right-hand side: its path turns at the very tip of
// the table's cut-out and runs on straight down the cut's edge. Reaching that tip, the
// walker stood pinned there, the crowd sending it on at full speed and the edge holding
// it, until something else moved it (the soak's waiter stood 11 s and was still on its
// way after 20). From anywhere about where it set off, it now arrives in time.
using DiningWalkerTest = FullDiningRoom;

TEST_F(DiningWalkerTest, AWalkerRoundTheTipOfATablesCutOutIsNotPinnedThere) {
  platform::World& world = *this->world;
  // Where the soak's waiter set off and where it was sent (the rest spot by the counter's left end).
  const glm::vec3 start{83.76f, 0.0f, 33.92f}, rest{74.25f, 0.0f, 3.66f};
  constexpr float kRestSpeed = 3.0f;  // a waiter's pace after a delivery
  for (int ix = -3; ix <= 3; ++ix)
    for (int iz = -3; iz <= 3; ++iz) {
      const glm::vec3 from = start + glm::vec3(0.1f * static_cast<float>(ix), 0.0f, 0.1f * static_cast<float>(iz));
      platform::SceneObject* walker = world.CreateObject("Walker");
      walker->transform().SetPosition(from);
      auto* agent = walker->AddComponent<platform::NavAgent>();
      agent->maxSpeed = kRestSpeed;
      agent->SetDestination(rest);
      bool arrived = false;
      for (int i = 0; i < 20 * 60 && !arrived; ++i) {
        world.Frame(kFrame);
        arrived = agent->reachedDestination();
      }
      EXPECT_TRUE(arrived) << "from " << from.x << ", " << from.z << ": at " << walker->transform().position().x
                           << ", " << walker->transform().position().z << " after 20 s";
      world.Destroy(walker);
      world.Frame(kFrame);
    }
}

}  // namespace
