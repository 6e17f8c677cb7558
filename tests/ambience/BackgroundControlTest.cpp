// Traffic: a car every 1.8 to 3 s from a random look at a random start point,
// turned and placed as that point is; one stream of cars however many
// controllers the scene carries; the same seed, the same cars.
#include <gtest/gtest.h>

#include "ambience/TrafficFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

using traffic_test::kFrame;
using traffic_test::Sighting;
using traffic_test::Start;

constexpr float kMinute = 60.0f;
// How far a car goes in one frame: a car is first seen this far along from its start at most.
constexpr float kFrameTravel = CarScript::kDistance / CarScript::kSeconds * kFrame + 1e-3f;

const std::vector<Start> kTwoLanes = {{{-40.0f, 0.0f, 2.0f}, 0.0f}, {{40.0f, 0.0f, 5.0f}, 180.0f}};

class BackgroundControlTest : public ::testing::Test {
 protected:
  platform::World world{nullptr, 7};
  std::vector<Sighting> log;
};

TEST_F(BackgroundControlTest, OverAMinuteOfCarsEachFollowsTheLastBy1_8To3SecondsAndTheGapsVary) {
  BackgroundControl* control = traffic_test::AddStreet(world, 3, kTwoLanes);
  traffic_test::Watch(world, control->gameObject(), kMinute, log);

  // The first comes at the start, then at most one every 1.8 s and at least one every 3 s.
  ASSERT_GE(log.size(), static_cast<size_t>(kMinute / BackgroundControl::kMaxGap));
  ASSERT_LE(log.size(), static_cast<size_t>(kMinute / BackgroundControl::kMinGap) + 1);
  EXPECT_LE(log.front().born, 2.0f * kFrame);
  float shortest = 1e9f, longest = 0.0f;
  for (size_t i = 1; i < log.size(); ++i) {
    const float gap = log[i].born - log[i - 1].born;
    SCOPED_TRACE("car " + std::to_string(i));
    // A wait ends in the first frame after its time has passed.
    EXPECT_GE(gap, BackgroundControl::kMinGap - 1e-3f);
    EXPECT_LE(gap, BackgroundControl::kMaxGap + kFrame + 1e-3f);
    shortest = std::min(shortest, gap);
    longest = std::max(longest, gap);
  }
  // Drawn afresh each time, over the whole range: not one fixed gap.
  EXPECT_LT(shortest, 2.1f);
  EXPECT_GT(longest, 2.7f);
}

TEST_F(BackgroundControlTest, EveryLookAndEveryStartPointIsUsedAndEachCarBeginsTurnedAndPlacedAsItsStart) {
  BackgroundControl* control = traffic_test::AddStreet(world, 3, kTwoLanes);
  traffic_test::Watch(world, control->gameObject(), kMinute, log);

  std::map<std::string, int> looks;
  std::map<size_t, int> starts;
  for (const Sighting& s : log) {
    SCOPED_TRACE(s.look + " made at " + std::to_string(s.born));
    ++looks[s.look];
    // Its lane and its heading are the start's own; along the lane it has had one frame of its drive.
    size_t from = kTwoLanes.size();
    for (size_t i = 0; i < kTwoLanes.size(); ++i)
      if (std::abs(s.startPosition.z - kTwoLanes[i].at.z) < 1e-4f &&
          std::abs(s.startPosition.x - kTwoLanes[i].at.x) <= kFrameTravel)
        from = i;
    ASSERT_LT(from, kTwoLanes.size()) << "at " << s.startPosition.x << ", " << s.startPosition.z;
    EXPECT_NEAR(s.startAngles.y, kTwoLanes[from].yaw, 1e-3f);
    ++starts[from];
  }
  EXPECT_EQ(looks.size(), 3u);
  EXPECT_EQ(starts.size(), kTwoLanes.size());
  // The cars are the controller's children, each named for its look.
  EXPECT_TRUE(looks.count("CarA") && looks.count("CarB") && looks.count("CarC"));
}

TEST_F(BackgroundControlTest, TheSameSeedMakesTheSameCarsAtTheSameTimes) {
  const auto run = [](uint64_t seed) {
    platform::World w(nullptr, seed);
    BackgroundControl* control = traffic_test::AddStreet(w, 4, kTwoLanes);
    std::vector<Sighting> seen;
    traffic_test::Watch(w, control->gameObject(), 20.0f, seen);
    std::vector<std::tuple<float, std::string, float>> cars;
    for (const Sighting& s : seen) cars.emplace_back(s.born, s.look, s.startPosition.z);
    return cars;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

TEST_F(BackgroundControlTest, ASecondControllerRemovesItsOwnObjectAndOnlyOneStreamOfCarsRuns) {
  // The cars' times in a scene with `controllers` controllers, all over the same street.
  const auto run = [](int controllers) {
    platform::World w(nullptr, 7);
    BackgroundControl* first = traffic_test::AddStreet(w, 2, kTwoLanes, "Street");
    std::vector<platform::Ref<BackgroundControl>> others;
    for (int i = 1; i < controllers; ++i)
      others.emplace_back(traffic_test::AddStreet(w, 2, kTwoLanes, "Street" + std::to_string(i)));
    std::vector<Sighting> seen;
    traffic_test::Watch(w, first->gameObject(), 15.0f, seen);
    for (int i = 1; i < controllers; ++i) {
      EXPECT_FALSE(others[i - 1]);
      EXPECT_EQ(w.Find("Street" + std::to_string(i)), nullptr);
    }
    EXPECT_EQ(BackgroundControl::Instance(), first);
    std::vector<float> times;
    for (const Sighting& s : seen) times.push_back(s.born);
    return times;
  };
  const std::vector<float> one = run(1);
  EXPECT_FALSE(one.empty());
  EXPECT_EQ(run(2), one);
  EXPECT_EQ(run(3), one);
}

TEST_F(BackgroundControlTest, WithoutLooksOrStartPointsNoCarIsMadeAndTheStreamGoesOn) {
  struct Case {
    const char* name;
    int looks;
    std::vector<Start> starts;
  };
  for (const Case& c : {Case{"no looks", 0, kTwoLanes}, Case{"no start points", 2, {}}}) {
    SCOPED_TRACE(c.name);
    platform::World w(nullptr, 3);
    BackgroundControl* control = traffic_test::AddStreet(w, c.looks, c.starts);
    std::vector<Sighting> seen;
    traffic_test::Watch(w, control->gameObject(), 10.0f, seen);
    EXPECT_TRUE(seen.empty());
    // Given its cars later, it makes them: the stream never stopped.
    if (c.looks == 0) control->CarPrefabs = traffic_test::RegisterLooks(w, 1);
    else control->StartPos.emplace_back(&control->gameObject());
    traffic_test::Watch(w, control->gameObject(), BackgroundControl::kMaxGap + 2 * kFrame, seen);
    EXPECT_EQ(seen.size(), 1u);
  }
}

TEST_F(BackgroundControlTest, ABareControllerIsMadeOnDemandAndTheDumpNamesTheLooksAndStartPoints) {
  EXPECT_EQ(platform::World::Current().Find("BackgroundControl"), nullptr);
  BackgroundControl* bare = BackgroundControl::Instance();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(BackgroundControl::Instance(), bare);
  EXPECT_EQ(bare->gameObject().PathName(), "BackgroundControl");
  world.Destroy(&bare->gameObject());
  world.Frame(kFrame);

  BackgroundControl* control = traffic_test::AddStreet(world, 2, kTwoLanes);
  world.Frame(kFrame);
  EXPECT_EQ(BackgroundControl::Instance(), control);
  nlohmann::json dump;
  control->DumpState(dump);
  EXPECT_EQ(dump, nlohmann::json::parse(R"({"CarPrefabs": ["CarA", "CarB"],
                                            "StartPos": ["Street/Start0", "Street/Start1"]})"));
}

}  // namespace
