// Small cakes: the launch chain 0.1 s apart, each small cake landing in its place
// of the arrangement, the root taking them back, the dollops under the rising
// nozzle and the decorations flying in.
#include <gtest/gtest.h>

#include "cakes/AddDecorate.h"
#include "cakes/CakeAnimation_Small.h"
#include "cakes/CakesFixture.h"
#include "game/GameData.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using cakes_test::ExpectNear;
using cakes_test::kFrame;
constexpr float kTolerance = 1e-3f;
// Seconds one small cake is in the air, taken from the game's own constant so that the expected
// landing times follow it if it changes.
constexpr float kFlight = GameData::CakeMove_NeedTime;

// How many objects a scene gets. Zero leaves that list empty, and there may be more creams than
// cakes, as with three dollops on a single small cake.
struct Layout {
  int cakes = 3;
  int creams = 2;
  int fruit = 2;
};

// One kitchen with a station and a small-cakes kind standing in the line-up.
class Scene {
 public:
  // The three places lie well apart, so a check against one of them cannot pass with an object
  // still standing at another.
  static constexpr glm::vec3 kStationPos{6.0f, 1.0f, 2.0f};
  static constexpr glm::vec3 kLineUp{-3.0f, 1.0f, -4.0f};
  static constexpr glm::vec3 kStartItem{-5.0f, 4.0f, 0.0f};
  static constexpr float kNeedTime = 3.0f;

  explicit Scene(const Layout& layout) {
    cakes_test::ManagerPoints points;
    points.startItem = kStartItem;
    cakes_test::AddGameManager(world, points);
    sounds = cakes_test::AddSoundControl(world);
    station = cakes_test::AddStation(world, kStationPos);

    // The build lives until the constructor returns, so it spans the creation of the objects, the
    // adding of the components and the filling of their fields.
    platform::World::Build build(world);
    root = world.CreateObject("SmallCakes");
    root->transform().SetPosition(kLineUp);
    for (int i = 0; i < layout.cakes; ++i) {
      platform::SceneObject* cake = world.CreateObject("Small" + std::to_string(i), root);
      cake->transform().SetLocalPosition(Offset(i));
      cakes.push_back(cake);
    }
    for (int k = 0; k < layout.creams; ++k) {
      // Dollops sit on the small cakes in turn, small to begin with.
      platform::SceneObject* on = cakes.empty() ? root : cakes[static_cast<size_t>(k) % cakes.size()];
      // As a child of its small cake the dollop travels with it, so its world position has to be
      // read after the landing.
      platform::SceneObject* dollop = world.CreateObject("Dollop" + std::to_string(k), on);
      dollop->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
      dollop->transform().SetLocalScale(glm::vec3(0.2f));
      creams.push_back(dollop);
    }
    // Decoration j rests at (0.2 j, 0.6, 0) from the root, and the decoration test rebuilds its
    // expected places from these numbers. They begin inactive, so finding them active later shows
    // that the animation brought them out.
    for (int j = 0; j < layout.fruit; ++j) {
      platform::SceneObject* decoration = world.CreateObject("Fruit" + std::to_string(j), root);
      decoration->transform().SetLocalPosition({0.2f * static_cast<float>(j), 0.6f, 0.0f});
      decoration->AddComponent<AddDecorate>();
      decoration->SetActive(false);
      fruit.push_back(decoration);
    }
    icing = std::make_shared<platform::Material>("pink");
    small = root->AddComponent<CakeAnimation_Small>();
    small->Coke_NeedTime = kNeedTime;
    small->IcingMaterial = icing;
    // The order of this list is the launch order the tests expect: entry i leaves 0.1 i seconds
    // after entry 0.
    for (auto* c : cakes) small->Cakes.emplace_back(c);
    for (auto* c : creams) small->Creams.emplace_back(c);
    for (auto* f : fruit) small->fruit.emplace_back(f);
  }

  // Small cake i's offset from the root: a row along x, the middle one a bit forward.
  static glm::vec3 Offset(int i) { return {0.4f * static_cast<float>(i) - 0.4f, 0.0f, i == 1 ? 0.3f : 0.0f}; }
  // Where the root ends up, half a unit above the station: (6, 1.5, 2). Small cake 2 then lands at
  // (6.4, 1.5, 2).
  static glm::vec3 Target() { return kStationPos + glm::vec3(0.0f, 0.5f, 0.0f); }

  // Runs the first frame (starts, pools), then starts the cake on the station; returns that time.
  float Begin() {
    world.Frame(kFrame);
    small->StartAnimation(station.object);
    // No frame runs between the start and this reading, so a launch on the very next frame counts
    // as one frame, not zero.
    return world.time();
  }
  float Since(float begin) const { return world.time() - begin; }
  // The launch chain's counter, read from the state dump: above 0 while the chain runs and 0 again
  // once it has ended.
  int Index() const {
    nlohmann::json out;
    small->DumpState(out);
    return out["index"].get<int>();
  }
  // The station's slider being shown is what the tests take as the sign that the countdown runs.
  bool Counting() const { return station.slider->activeSelf(); }

  // Declared first, so it is built before the members that point into it and destroyed after them.
  platform::World world;
  SoundEffectControl* sounds = nullptr;
  cakes_test::Station station;
  platform::SceneObject* root = nullptr;
  CakeAnimation_Small* small = nullptr;
  std::vector<platform::SceneObject*> cakes, creams, fruit;
  platform::MaterialPtr icing;
};

TEST(CakeAnimation_SmallTest, SmallCakesLaunchATenthOfASecondApartAndTheCountdownStartsAtTheLastLanding) {
  for (int n : {1, 3, 5}) {
    SCOPED_TRACE("small cakes: " + std::to_string(n));
    Scene scene({n, 0, 0});
    const float begin = scene.Begin();
    std::vector<std::optional<float>> launched(static_cast<size_t>(n));
    std::optional<float> chainEnd, countdown;
    int flightSounds = 0;
    bool flying = false;
    // With five small cakes the last one leaves at about 0.4 s and lands at about 1.2 s, so two
    // seconds cover the longest case.
    while (scene.Since(begin) < 2.0f) {
      scene.world.Frame(kFrame);
      // Losing its parent marks a small cake as launched. The first such frame is kept, because
      // the root takes the cakes back later.
      for (int i = 0; i < n; ++i)
        if (!launched[static_cast<size_t>(i)] && scene.cakes[static_cast<size_t>(i)]->parent() == nullptr)
          launched[static_cast<size_t>(i)] = scene.Since(begin);
      // The counter is also 0 before the first launch, so a 0 means the end of the chain only
      // after a higher value has been seen.
      flying = flying || scene.Index() > 0;
      if (flying && !chainEnd && scene.Index() == 0) chainEnd = scene.Since(begin);
      if (!countdown && scene.Counting()) countdown = scene.Since(begin);
      // Keeps the peak of sounds playing together. The starts are 0.1 s apart, so the peak reaches
      // n only if the first sound still plays when the last begins.
      flightSounds = std::max(flightSounds, cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kCakeFlight));
    }
    // The first link waits one frame, then each launch comes 0.1 s after the one before.
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(launched[static_cast<size_t>(i)]) << "cake " << i;
      EXPECT_NEAR(*launched[static_cast<size_t>(i)], kFrame + 0.1f * static_cast<float>(i), 0.5f * kFrame) << i;
    }
    ASSERT_TRUE(chainEnd);
    EXPECT_NEAR(*chainEnd, kFrame + 0.1f * static_cast<float>(n), 0.5f * kFrame) << "the chain ends 0.1 s after the last launch";
    ASSERT_TRUE(countdown);
    // Counted from the last landing, not from the end of the chain: with three small cakes the
    // chain ends at about 0.3 s, the countdown starts at about 1.0 s.
    EXPECT_NEAR(*countdown, kFrame + 0.1f * static_cast<float>(n - 1) + kFlight, 1.5f * kFrame);
    EXPECT_EQ(flightSounds, n) << "every small cake's flight sound plays, the last one's too";
  }
}

TEST(CakeAnimation_SmallTest, EachSmallCakeLandsAtTheTargetPlusItsOffsetAndGoesBackUnderTheRoot) {
  Scene scene({3, 0, 0});
  const float begin = scene.Begin();
  // Cake 0 lands at about 0.8 s, cake 2 at about 1.0 s: in between, cake 0 waits alone.
  while (scene.Since(begin) < kFlight + 3 * kFrame) scene.world.Frame(kFrame);
  // A landed cake stays without a parent until the last one is down; the root takes them all
  // together.
  EXPECT_EQ(scene.cakes[0]->parent(), nullptr);
  ExpectNear(scene.cakes[0]->transform().position(), Scene::Target() + Scene::Offset(0), "cake 0 on the station");
  ExpectNear(scene.root->transform().position(), Scene::kLineUp, "the root does not fly");

  // Carries the clock past the last landing at about 1.0 s.
  scene.world.Advance(0.3f);
  ExpectNear(scene.root->transform().position(), Scene::Target(), "the root joins them");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    platform::SceneObject* cake = scene.cakes[static_cast<size_t>(i)];
    EXPECT_EQ(cake->parent(), scene.root);
    // The local and the world place can both be right only if the root stands at the target: cake
    // 2 is at (0.4, 0, 0) locally and at (6.4, 1.5, 2) in the world.
    ExpectNear(cake->transform().localPosition(), Scene::Offset(i), "the same local place as before");
    ExpectNear(cake->transform().position(), Scene::Target() + Scene::Offset(i), "world place");
  }
}

TEST(CakeAnimation_SmallTest, StartGivesTheNozzleTheIcingColour) {
  Scene scene({1, 0, 0});
  scene.Begin();
  const auto& body = scene.station.nozzle->GetChild(0)->GetComponent<platform::MeshRenderer>()->sharedMaterials();
  // Stops the test here if a slot is absent, since reading body[1] would then run past the end.
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(body[0], scene.icing);
  EXPECT_EQ(body[1], scene.icing);
  EXPECT_EQ(scene.station.nozzle->GetChild(1)->GetComponent<platform::MeshRenderer>()->sharedMaterial(), scene.icing);
}

TEST(CakeAnimation_SmallTest, EachDollopGrowsToOneAndAHalfWhileTheNozzleRisesHalfAUnit) {
  // Dollops are walked whatever the number of small cakes: three dollops on one cake.
  Scene scene({1, 3, 0});
  const float begin = scene.Begin();
  while (!scene.Counting() && scene.Since(begin) < 2.0f) scene.world.Frame(kFrame);
  // The loop above also ends on its time limit, so this tells a countdown that began from one that
  // never did.
  ASSERT_TRUE(scene.Counting());
  EXPECT_TRUE(scene.station.nozzle->activeSelf());
  EXPECT_EQ(cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kDollop), 1);

  // Each pass advances one second in all, so the next pass begins just as the next dollop does.
  // Here all three dollops sit at height 1.8, and the nozzle goes from 2.3 to 2.8 for each.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("dollop " + std::to_string(k));
    const glm::vec3 dollop = scene.creams[static_cast<size_t>(k)]->transform().position();
    // Right after the start of its second: nozzle half a unit above, still low.
    EXPECT_NEAR(scene.station.nozzle->transform().position().y, dollop.y + 0.5f, 0.05f);
    EXPECT_NEAR(scene.station.nozzle->transform().position().x, dollop.x, kTolerance);
    EXPECT_LT(scene.creams[static_cast<size_t>(k)]->transform().localScale().x, 0.5f);
    // Looks two frames before the end, while the nozzle is still above this dollop; at the full
    // second it has gone on to the next one or been hidden.
    scene.world.Advance(1.0f - 2 * kFrame);
    EXPECT_NEAR(scene.station.nozzle->transform().position().y, dollop.y + 1.0f, 0.01f) << "risen by 0.5";
    EXPECT_NEAR(scene.creams[static_cast<size_t>(k)]->transform().localScale().x, 1.5f, 0.01f);
    scene.world.Advance(2 * kFrame);
    // Compared exactly: the finished dollop has to hold 1.5 itself, not a value close to it.
    EXPECT_EQ(scene.creams[static_cast<size_t>(k)]->transform().localScale(), glm::vec3(1.5f));
    // Finishing dollop k starts the next in the same frame, so the count is 2, then 3, and stays 3
    // after the last. Earlier sounds must still be playing to be counted.
    EXPECT_EQ(cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kDollop), std::min(k + 2, 3))
        << "sound 7 for each dollop";
  }
  EXPECT_FALSE(scene.station.nozzle->activeSelf()) << "hidden once every dollop is done";
}

TEST(CakeAnimation_SmallTest, WithoutDollopsTheNozzleHidesAndTheDecorationsStartAtTheLastLanding) {
  Scene scene({2, 0, 2});
  const float begin = scene.Begin();
  // Shown by hand, so that finding it hidden later is the animation's doing.
  scene.station.nozzle->SetActive(true);
  const glm::vec3 rest0 = Scene::Target() + glm::vec3(0.0f, 0.6f, 0.0f);
  while (!scene.Counting() && scene.Since(begin) < 2.0f) scene.world.Frame(kFrame);
  ASSERT_TRUE(scene.Counting());
  EXPECT_FALSE(scene.station.nozzle->activeSelf());
  for (platform::SceneObject* f : scene.fruit) {
    EXPECT_TRUE(f->activeSelf());
    ExpectNear(f->transform().position(), Scene::kStartItem, "shown at the starting point");
  }
  // Decoration j waits 0.1 (j + 1) s and flies 1 s.
  scene.world.Advance(1.1f - 2 * kFrame);
  // Decoration 0 is due at 1.1 s. This looks two frames before that, and the next advance ends one
  // frame after it, when decoration 1, due at 1.2 s, is still on its way.
  EXPECT_GT(glm::length(scene.fruit[0]->transform().position() - rest0), 1e-3f);
  scene.world.Advance(3 * kFrame);
  ExpectNear(scene.fruit[0]->transform().position(), rest0, "decoration 0 in place");
  EXPECT_GT(glm::length(scene.fruit[1]->transform().position() - rest0 - glm::vec3(0.2f, 0, 0)), 1e-3f);
  scene.world.Advance(0.1f);
  ExpectNear(scene.fruit[1]->transform().position(), rest0 + glm::vec3(0.2f, 0.0f, 0.0f), "decoration 1 in place");
}

}  // namespace
