// Cars: each drives 80 units along its own right-hand axis in 6 s at an even
// speed, then is gone, and leaves nothing running behind it.
#include <gtest/gtest.h>

#include "ambience/TrafficFixture.h"

#include "platform/tween/Tweens.h"

#include <cmath>

namespace {

using traffic_test::kFrame;
using traffic_test::Sighting;

constexpr float kSpeed = CarScript::kDistance / CarScript::kSeconds;  // world units per second

class CarScriptTest : public ::testing::Test {
 protected:
  // A car at `at`, turned `yaw` degrees about up, its drive started.
  platform::Ref<platform::SceneObject> Drive(const glm::vec3& at, float yaw) {
    platform::SceneObject* car = world.CreateObject("Car");
    car->transform().SetEulerAngles({0.0f, yaw, 0.0f});
    car->transform().SetPosition(at);
    car->AddComponent<CarScript>()->StartMove();
    return car;
  }
  void Run(float seconds) {
    for (int f = 0, n = static_cast<int>(seconds / kFrame + 0.5f); f < n; ++f) world.Frame(kFrame);
  }

  platform::World world;
};

TEST_F(CarScriptTest, ACarDrivesAlongItsRightHandAxisAtAnEvenSpeedAndIsGoneAtTheEndOfItsSixSeconds) {
  struct Case {
    float yaw;
    glm::vec3 way;  // where its right hand points
  };
  // Turned round, a car drives the other way along the street; a quarter turn sends it across.
  for (const Case c : {Case{0.0f, {1, 0, 0}}, Case{180.0f, {-1, 0, 0}}, Case{90.0f, {0, 0, -1}}}) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    const glm::vec3 from{3.0f, 0.0f, 40.0f};
    platform::Ref<platform::SceneObject> car = Drive(from, c.yaw);
    for (float at : {1.5f, 3.0f, 4.5f}) {
      Run(1.5f);
      ASSERT_TRUE(car);
      const glm::vec3 p = car->transform().position();
      EXPECT_NEAR(glm::length(p - (from + c.way * kSpeed * at)), 0.0f, 1e-3f) << "after " << at << " s";
    }
    Run(CarScript::kSeconds - 4.5f - kFrame);
    ASSERT_TRUE(car) << "a frame before its time";
    EXPECT_NEAR(glm::length(car->transform().position() - (from + c.way * (CarScript::kDistance - kSpeed * kFrame))),
                0.0f, 1e-3f);
    Run(kFrame);
    EXPECT_FALSE(car) << "at its time";
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
  }
}

TEST_F(CarScriptTest, ACarRemovedBeforeItsTimeEndsItsDriveQuietly) {
  platform::Ref<platform::SceneObject> car = Drive({0.0f, 0.0f, 0.0f}, 0.0f);
  Run(2.0f);
  world.Destroy(car.get());
  Run(kFrame);
  EXPECT_FALSE(car);
  Run(CarScript::kSeconds);
  EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(CarScriptTest, OverAMinuteOfTrafficEveryCarLivesItsSixSecondsEndsEightyUnitsOnAndLeavesNothingBehind) {
  BackgroundControl* control =
      traffic_test::AddStreet(world, 2, {{{-40.0f, 0.0f, 2.0f}, 0.0f}, {{40.0f, 0.0f, 5.0f}, 180.0f}});
  std::vector<Sighting> log;
  traffic_test::Watch(world, control->gameObject(), 60.0f, log);
  ASSERT_GT(log.size(), 15u);
  int finished = 0;
  for (const Sighting& s : log) {
    if (s.gone < 0.0f) continue;  // still on the street at the end of the minute
    ++finished;
    SCOPED_TRACE(s.look + " made at " + std::to_string(s.born));
    // It is seen a frame after it was made, and gone in the frame its drive ends.
    EXPECT_NEAR(s.gone - s.born, CarScript::kSeconds, kFrame + 1e-3f);
    const float way = s.startAngles.y < 90.0f ? 1.0f : -1.0f;
    // First seen up to a frame into its drive, last seen up to a frame before its end.
    EXPECT_NEAR(way * (s.lastSeen.x - s.startPosition.x), CarScript::kDistance - kSpeed * kFrame,
                kSpeed * kFrame + 1e-2f);
    EXPECT_NEAR(s.lastSeen.z, s.startPosition.z, 1e-3f);
  }
  EXPECT_GE(finished, static_cast<int>(log.size()) - 4);
  // Besides its two start points the street holds only the cars still driving, one tween each.
  EXPECT_LE(control->gameObject().childCount() - 2, 4u);
  EXPECT_EQ(world.tweens().ActiveCount(), control->gameObject().childCount() - 2);
}

}  // namespace
