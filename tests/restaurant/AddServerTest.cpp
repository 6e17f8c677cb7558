// The waiter-hiring marker: its prices, the free first waiter that waits for the
// tutorial's waiter step, the tenth hire that hides it, and the hired waiters made
// again near the spawn point at every start.
#include "restaurant/PurchaseFixture.h"

#include <glm/geometric.hpp>

namespace purchase_test {
namespace {

// Plays the hiring marker through saved progress and taps. A test writes the number of hired
// waiters, the money and the tutorial step into GameData, rebuilds the scene with Restart when the
// marker has to start from those values, and runs a frame before it looks or taps. The outcome is
// read back from GameData, from the marker and from the root objects the hire leaves in the world.
// GameData outlives Restart, so loops must set again whatever an earlier pass changed.
class AddServerTest : public PurchaseFixture {
 protected:
  // Distance along the floor.
  static float Across(const glm::vec3& a, const glm::vec3& b) {
    // Height is left out, so only the spread over the floor is measured.
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }
};

TEST_F(AddServerTest, ShowsThePriceOfTheNextWaiter) {
  // Indexed by the number already hired. It ends at nine because with ten hired the marker is
  // hidden.
  const char* labels[] = {"$ 0",    "$ 400",  "$ 600",  "$ 1.0k", "$ 1.2k",
                          "$ 2.0k", "$ 2.8k", "$ 4.0k", "$ 6.0k", "$ 8.0k"};
  for (int hired = 0; hired < 10; ++hired) {
    SCOPED_TRACE(testing::Message() << hired << " hired");
    GameData::AddServerNumber(hired);
    Restart();
    world->Frame(kFrame);
    EXPECT_EQ(hiring->text->text, labels[hired]);
    EXPECT_TRUE(hiring->gameObject().activeSelf());
  }
}

// The free first waiter only from the tutorial's waiter step on; later waiters whatever the step.
TEST_F(AddServerTest, TheFirstHireWaitsForTheWaiterStep) {
  // The first hire costs nothing, so the refusals at steps 0, 3 and 4 come from the step and not
  // from the 1000 in hand. The paid cases probe the edge of the price: exactly 400 buys the second
  // waiter, while 599 is one short of the third.
  const struct {
    int step;
    int hired;
    float money;
    bool hires;
    int stepAfter;
  } cases[] = {
      {0, 0, 1000, false, 0}, {3, 0, 1000, false, 3}, {4, 0, 1000, false, 4}, {5, 0, 0, true, 7},
      {7, 0, 0, true, 7},     {0, 1, 400, true, 0},   {4, 2, 599, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << ", " << c.hired << " hired, money " << c.money);
    GameData::GuideStep(c.step);
    GameData::AddServerNumber(c.hired);
    GameData::PlayerMoney(c.money);
    Restart();
    world->Frame(kFrame);
    // Read before the tap, because a hire moves the marker on to the next price.
    const float price = hiring->NeedMoney;
    // Long enough for the delayed return of the saved waiters. Counted earlier, they could be
    // mistaken for new hires.
    world->Advance(1.0f);  // the saved waiters are back
    const size_t waitersBefore = Roots("Waiter").size();
    Tap(hiring->gameObject());

    EXPECT_EQ(GameData::AddServerNumber(), c.hired + (c.hires ? 1 : 0));
    EXPECT_FLOAT_EQ(GameData::PlayerMoney(), c.hires ? c.money - price : c.money);
    EXPECT_EQ(GameData::GuideStep(), c.stepAfter);
    EXPECT_EQ(Roots("Waiter").size(), waitersBefore + (c.hires ? 1 : 0));
    EXPECT_EQ(stats().purchases, c.hires ? 1 : 0);
    if (c.hires) {
      EXPECT_EQ(hiring->text->text, c.hired == 0 ? "$ 400" : "$ 600");
    }
  }
}

TEST_F(AddServerTest, ANewHireStandsExactlyOnTheSpawnPointFacingItsWay) {
  GameData::GuideStep(5);
  world->Frame(kFrame);
  Tap(hiring->gameObject());
  const auto waiters = Roots("Waiter");
  ASSERT_EQ(waiters.size(), 1u);
  // A new hire gets no scatter, unlike the waiters brought back at a start.
  EXPECT_LT(glm::distance(waiters[0]->transform().position(), kSpawnAt), 1e-4f);
  EXPECT_NEAR(waiters[0]->transform().eulerAngles().y, kSpawnFacing.y, 0.01f);
}

TEST_F(AddServerTest, AFingerMakesSmokeAndAMouseTheSparkle) {
  for (const bool finger : {true, false}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    GameData::GuideStep(5);
    // The first pass leaves one waiter hired and the step moved on, so both are put back to make
    // the second hire free as well.
    GameData::AddServerNumber(0);
    Restart();
    world->Frame(kFrame);
    Tap(hiring->gameObject(), finger);
    const auto made = Roots(finger ? "Smoke" : "Buff");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_LT(glm::distance(made[0]->transform().position(), kHireAt), 1e-4f);
    EXPECT_TRUE(Roots(finger ? "Buff" : "Smoke").empty());
  }
}

TEST_F(AddServerTest, TheTenthHireHidesTheMarker) {
  GameData::AddServerNumber(9);
  // Exactly the price of the tenth waiter, so the balance ends at zero.
  GameData::PlayerMoney(8000.0f);
  world->Frame(kFrame);
  Tap(hiring->gameObject());
  EXPECT_EQ(GameData::AddServerNumber(), 10);
  EXPECT_EQ(GameData::PlayerMoney(), 0.0f);
  EXPECT_FALSE(hiring->gameObject().activeSelf());

  // Money is plentiful now, so a refusal can only come from the limit of ten.
  GameData::PlayerMoney(100000.0f);
  Tap(hiring->gameObject());
  EXPECT_EQ(GameData::AddServerNumber(), 10);
  EXPECT_EQ(GameData::PlayerMoney(), 100000.0f);
}

TEST_F(AddServerTest, TheSavedWaitersComeBackNearTheSpawnPointHalfASecondAfterTheStart) {
  // With ten hired the marker starts hidden, yet all ten waiters still have to return.
  const struct {
    int hired;
    bool markerShown;
  } cases[] = {{0, true}, {3, true}, {10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hired << " hired");
    GameData::AddServerNumber(c.hired);
    Restart();
    world->Frame(kFrame);
    // The loop below stops between half a frame and one and a half frames short of the delay, and
    // the two frames after it end as far beyond it. Neither check therefore depends on rounding in
    // the clock.
    const float started = world->time();
    EXPECT_EQ(hiring->gameObject().activeSelf(), c.markerShown);
    while (world->time() < started + AddServer::kRestoreDelay - kFrame * 1.5f) world->Frame(kFrame);
    EXPECT_TRUE(Roots("Waiter").empty()) << "not before half a second";
    world->Frame(kFrame);
    world->Frame(kFrame);
    const auto waiters = Roots("Waiter");
    ASSERT_EQ(waiters.size(), static_cast<size_t>(c.hired));
    for (const platform::SceneObject* waiter : waiters) {
      const glm::vec3 p = waiter->transform().position();
      // Scatter applies across the floor only; height and facing stay those of the spawn point.
      EXPECT_LE(Across(p, kSpawnAt), AddServer::kRestoreScatter);
      EXPECT_FLOAT_EQ(p.y, kSpawnAt.y);
      EXPECT_NEAR(waiter->transform().eulerAngles().y, kSpawnFacing.y, 0.01f);
    }
    EXPECT_EQ(GameData::AddServerNumber(), c.hired) << "recreating them buys nothing";
  }
}

}  // namespace
}  // namespace purchase_test
