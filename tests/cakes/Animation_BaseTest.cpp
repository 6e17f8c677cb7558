// The cake animation base: the half-circle flight arc, the flight to the shop
// display that hands the cake to the service manager, the flight sound, and the
// base's start step.
#include <gtest/gtest.h>

#include "cakes/Animation_Base.h"
#include "cakes/CakeAnimation_Small.h"
#include "cakes/CakesFixture.h"
#include "game/GameData.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ServerManger.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

namespace {

using cakes_test::kFrame;

// Opens the protected arc and phase for the test.
class ArcProbe : public Animation_Base {
 public:
  using Animation_Base::GetPath;
  using Animation_Base::IPlayDownSound;
  // The protected state, readable here only because the probe derives from the base.
  int phase() const { return state; }
};

// Absolute and per axis: it leaves room for float rounding in the sines and cosines at the small
// coordinates used here.
constexpr float kTolerance = 1e-4f;

// A failure is reported at these lines and not at the caller's, so what has to say which point was
// wrong.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class Animation_BaseTest : public ::testing::Test {
 protected:
  // Runs no frame, so a new cake is still in phase 0 and a test decides itself when the start step
  // happens.
  ArcProbe* CakeAt(glm::vec3 position) {
    platform::SceneObject* cake = world.CreateObject("Cake");
    cake->transform().SetPosition(position);
    return cake->AddComponent<ArcProbe>();
  }

  platform::World world;
};

TEST_F(Animation_BaseTest, ArcToATargetTwoAwayAlongXIsAHalfCircleOfRadiusOne) {
  ArcProbe* cake = CakeAt({1.0f, 2.0f, 3.0f});
  const glm::vec3 target{3.0f, 2.0f, 3.0f};
  const glm::vec3 middle{2.0f, 2.0f, 3.0f};
  const auto path = cake->GetPath(target);

  // A half circle in steps of 5 degrees: 180 / 5 = 36 points.
  ASSERT_EQ(path.size(), 36u);
  for (size_t i = 0; i < path.size(); ++i) {
    // The first point is already 5 degrees along, so the cake's own position is not in the path.
    // Index 17 gives 18 * 5 = 90 degrees, the top, and index 35 gives 180, the target.
    const float theta = glm::radians(5.0f * static_cast<float>(i + 1));
    // From the cake's side (-x) over the top to the target's side (+x), in the x–y plane.
    ExpectNear(path[i], middle + glm::vec3(-std::cos(theta), std::sin(theta), 0.0f), "point " + std::to_string(i));
    EXPECT_NEAR(glm::length(path[i] - middle), 1.0f, kTolerance);
  }
  ExpectNear(path[17], middle + glm::vec3(0.0f, 1.0f, 0.0f), "the 18th point is the top");
  ExpectNear(path[35], target, "the last point is the target");
}

TEST_F(Animation_BaseTest, ArcAlwaysEndsOnTheTargetAndBulgesUpward) {
  struct Case {
    glm::vec3 from, target;
  };
  // In the third case the chord slopes from height 3 down to 1, so the half circle is tilted about
  // its middle (1, 2, 0). In the last the radius is 0.000005, far below the tolerance, so it
  // mostly shows that a tiny distance still gives finite points.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 6}},     // along z
      {{0, 1, 0}, {-4, 1, -3}},   // diagonal, same height
      {{0, 3, 0}, {2, 1, 0}},     // landing lower
      {{0, 0, 0}, {0.0f, 0.0f, 0.00001f}},  // nearly there
  };
  for (const Case& c : cases) {
    ArcProbe* cake = CakeAt(c.from);
    const auto path = cake->GetPath(c.target);
    const glm::vec3 middle = (c.from + c.target) * 0.5f;
    const float radius = glm::length(c.from - middle);
    ExpectNear(path.back(), c.target, "last point");
    for (const glm::vec3& p : path) EXPECT_NEAR(glm::length(p - middle), radius, kTolerance);
    EXPECT_GE(path[17].y, middle.y) << "the top of the arc is not below the midpoint";
  }
}

// With no distance there is no direction to normalise. A division by zero would give NaN, which
// fails every EXPECT_NEAR.
TEST_F(Animation_BaseTest, ArcToItsOwnPositionStaysPut) {
  const glm::vec3 here{1.5f, -2.0f, 4.0f};
  ArcProbe* cake = CakeAt(here);
  for (const glm::vec3& p : cake->GetPath(here)) ExpectNear(p, here, "every point");
}

// A vertical chord fits every upright plane, so there is no sideways direction for the arc to
// bulge in. The points must keep to the line, with x and z at zero.
TEST_F(Animation_BaseTest, StraightUpFlightGoesStraightToTheTarget) {
  ArcProbe* cake = CakeAt({0, 0, 0});
  const auto path = cake->GetPath({0, 4, 0});
  ExpectNear(path.back(), {0, 4, 0}, "last point");
  for (const glm::vec3& p : path) {
    EXPECT_NEAR(p.x, 0.0f, kTolerance);
    EXPECT_NEAR(p.z, 0.0f, kTolerance);
  }
}

TEST_F(Animation_BaseTest, BaseStartStepSetsStateThreeOnTheFirstFrame) {
  ArcProbe* cake = CakeAt({0, 0, 0});
  EXPECT_EQ(cake->phase(), 0);
  world.Frame(kFrame);
  EXPECT_EQ(cake->phase(), Animation_Base::kStartedState);
  // The small-cakes kind keeps the base's start step.
  auto* small = world.CreateObject("Small")->AddComponent<CakeAnimation_Small>();
  // The small cake was added after the first frame, so it needs one of its own to run its start
  // step. Its state is then read from the dump, as phase() exists only on the probe.
  world.Frame(kFrame);
  nlohmann::json dump;
  small->DumpState(dump);
  EXPECT_EQ(dump["state"], Animation_Base::kStartedState);
}

TEST_F(Animation_BaseTest, FlightSoundComesATenthOfASecondIntoTheFlight) {
  SoundEffectControl* sounds = cakes_test::AddSoundControl(world);
  ArcProbe* cake = CakeAt({1, 2, 3});
  world.Frame(kFrame);  // the pools fill
  cake->StartCoroutine(cake->IPlayDownSound());
  // This advance and the next add up to exactly 0.1 s. The cake is moved between them, so the
  // sound's position shows whether it was taken when the sound played or when the coroutine began.
  world.Advance(0.1f - 2 * kFrame);
  EXPECT_TRUE(cakes_test::Playing(*sounds).empty());
  cake->transform().SetPosition({4, 5, 6});
  world.Advance(2 * kFrame);
  const auto playing = cakes_test::Playing(*sounds);
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].index, SoundEffectControl::kCakeFlight);
  EXPECT_FLOAT_EQ(playing[0].volume, 0.3f);
  ExpectNear(playing[0].position, {4, 5, 6}, "where the cake is when the sound is due");
}

// A cake at the station, a shop display 4 units along x at the same height, and a single counter
// slot far from both. A cake found at the slot must therefore have been handed over, not merely
// have landed.
class MoveToUiTest : public Animation_BaseTest {
 protected:
  void SetUp() override {
    cakes_test::ManagerPoints points;
    points.shopUi = kShop;
    manager = cakes_test::AddGameManager(world, points);
    server = world.CreateObject("ServerManger")->AddComponent<ServerManger>();
    platform::SceneObject* slot = world.CreateObject("Slot0");
    slot->transform().SetPosition(kSlot);
    anchor = slot->AddComponent<CakeAnchor>();
    server->Anchors = {slot};
    cake = CakeAt(kStation);
    // Runs last, so the components start with the anchor list filled and the cake in place.
    world.Frame(kFrame);
  }

  static constexpr glm::vec3 kStation{0.0f, 1.0f, 0.0f};
  static constexpr glm::vec3 kShop{4.0f, 1.0f, 0.0f};
  static constexpr glm::vec3 kSlot{20.0f, 0.0f, 5.0f};
  // The world owns what these point to. SetUp fills them anew for each test.
  GameManager* manager = nullptr;
  ServerManger* server = nullptr;
  CakeAnchor* anchor = nullptr;
  ArcProbe* cake = nullptr;
};

TEST_F(MoveToUiTest, CakeShrinksWhileFlyingAndIsBackAtScaleOneWhenHandedOver) {
  cake->MoveToUi(kShop);
  // The arc from (0, 1, 0) to (4, 1, 0) has its centre at (2, 1, 0) and radius 2, so half the time
  // at constant speed brings the cake to about (2, 3, 0).
  world.Advance(GameData::CakeMove_NeedTime / 2);
  const glm::vec3 halfway = cake->transform().position();
  const float halfScale = cake->transform().localScale().x;
  EXPECT_LT(halfScale, 1.0f);
  EXPECT_GT(halfScale, Animation_Base::kUiScale);
  // Constant speed along the arc: halfway in time is near its top, 2 above the station.
  EXPECT_NEAR(halfway.x, 2.0f, 0.15f);
  EXPECT_NEAR(halfway.y, 3.0f, 0.15f);
  EXPECT_EQ(anchor->Cake, nullptr);

  // Two frames before the end the scale is almost down to kUiScale, yet the anchor must still be
  // empty: the handover waits for the end of the flight.
  world.Advance(GameData::CakeMove_NeedTime / 2 - 2 * kFrame);
  EXPECT_NEAR(cake->transform().localScale().x, Animation_Base::kUiScale, 0.02f);
  EXPECT_EQ(anchor->Cake, nullptr) << "still flying";

  world.Advance(2 * kFrame);
  ASSERT_NE(anchor->Cake, nullptr) << "handed to the service manager at the end of the flight";
  // The anchor's Cake is the object the flown cake now hangs under, not the flown cake itself.
  EXPECT_EQ(cake->gameObject().parent(), anchor->Cake.get());
  EXPECT_EQ(cake->transform().localScale(), glm::vec3(1.0f));
  ExpectNear(cake->transform().position(), kSlot + ServerManger::kCakeOnPlate, "on its counter plate");
}

TEST_F(MoveToUiTest, ArrivalPopsTheShopDisplay) {
  // A scale other than one, so the last check shows that the pop returns to the display's own
  // scale and not to a fixed 1.
  manager->ShopUi->transform().SetLocalScale(glm::vec3(0.46f));
  cake->MoveToUi(kShop);
  world.Advance(GameData::CakeMove_NeedTime - 2 * kFrame);
  EXPECT_FLOAT_EQ(manager->ShopUi->transform().localScale().x, 0.46f);
  // One frame past the arrival, early enough to catch the pop while the display is still small.
  world.Advance(3 * kFrame);
  EXPECT_LT(manager->ShopUi->transform().localScale().x, 0.46f) << "the pop starts from nothing";
  world.Advance(1.0f);
  EXPECT_NEAR(manager->ShopUi->transform().localScale().x, 0.46f, 1e-4f);
}

}  // namespace
