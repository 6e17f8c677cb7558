// The customer: queuing with its flourishes, the walk to the seat (half of them by
// way of a visiting spot), sitting exactly on the seat marker, getting up and
// leaving for the street, where it is gone.
#include "restaurant/CustomerAi.h"

#include "game/GameData.h"
#include "restaurant/WalkersFixture.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using walkers_test::FlatDistance;
using walkers_test::kStep;
using walkers_test::kStepsPerSecond;

// Drives single customers through their states: queuing, an optional walk to a visiting spot and a
// stand there, the walk to the seat, sitting, and leaving. MoveToTable starts the way to the seat
// and FinishEat the way out; between them the customer moves on by itself as the world steps, with
// its NavAgent doing the walking and its Animator showing the state. The choice of the detour is
// random, so tests seed the world's generator just before MoveToTable to fix it.
constexpr float kTemplateReach = 0.3f;  // the template's end-reached distance, kept while queuing

// Supplies a table, a seat marker and a customer template built from the same three components in
// every test. The helpers bring a customer to a known state so that a test can begin there.
class CustomerAiTest : public walkers_test::WalkersTest {
 protected:
  void SetUp() override {
    WalkersTest::SetUp();
    world.RegisterTemplate("Customer", [](platform::World& w) {
      platform::SceneObject* o = w.CreateObject("Customer");
      // This reach differs from kSeatReach, so a test can tell whether MoveToTable has replaced
      // it.
      o->AddComponent<platform::NavAgent>()->endReachedDistance = kTemplateReach;
      o->AddComponent<platform::Animator>();
      o->AddComponent<CustomerAi>();
      return o;
    });
    table = AddTable("Table", {10.0f, 0.0f, 20.0f}, {12.0f, 0.0f, 20.0f});
    seat = Point("Seat0", {10.0f, 0.45f, 25.0f}, 180.0f);
  }

  // A customer as the spawner makes it, not yet through its first frame.
  CustomerAi* Spawn(const glm::vec3& at = kStreet1) {
    platform::SceneObject* o = world.Instantiate(platform::Template{"Customer"}, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return o->GetComponent<CustomerAi>();
  }

  // Seeds the world so that the next MoveToTable does (or does not) take the detour.
  void SeedForDetour(bool detour) {
    // Tries seeds on a separate generator until the first draw from 0 to 2 falls on the wanted
    // side of 1, then gives that seed to the world. The prediction holds only if MoveToTable makes
    // the very next draw, so nothing that uses world.random() may run in between.
    for (uint64_t seed = 1;; ++seed) {
      platform::Random predict(seed);
      if ((predict.Range(0.0f, 2.0f) > 1.0f) == detour) {
        world.random().Seed(seed);
        return;
      }
    }
  }

  // Walks a customer to its seat (no detour) and lets it sit down.
  CustomerAi* Seated(platform::SceneObject* at) {
    CustomerAi* c = Spawn({10.0f, 0.0f, 10.0f});
    SeedForDetour(false);
    c->MoveToTable(at, table.object);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // The customer is handed back even if it never sat down.
    EXPECT_TRUE(StepUntil([&] { return c->state == CustomerAi::State::Seated; }, 20.0f));
    return c;
  }

  walkers_test::Table table;
  platform::SceneObject* seat = nullptr;
};

TEST_F(CustomerAiTest, MoveToTableDrawsTheDetourAndWorksBeforeTheFirstFrame) {
  // Records which outcomes came up, so the test fails if the sixteen seeds never reach one of the
  // two branches.
  bool seen[2] = {false, false};
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    CustomerAi* c = Spawn();
    EXPECT_EQ(c->Ai, nullptr) << "not started yet";
    world.random().Seed(seed);
    // A second generator with the same seed foretells the draw that MoveToTable is about to make.
    platform::Random predict(seed);
    const float r = predict.Range(0.0f, 2.0f);
    seen[r > 1.0f] = true;
    c->MoveToTable(seat, table.object);

    // The references were null a moment ago and no frame has run, so MoveToTable has to find the
    // components itself.
    ASSERT_NE(c->Ai, nullptr);
    ASSERT_NE(c->animator, nullptr);
    EXPECT_EQ(c->ChangeState, r > 1.0f);
    EXPECT_EQ(c->state, r > 1.0f ? CustomerAi::State::ToVisit : CustomerAi::State::ToSeat);
    EXPECT_TRUE(c->Ai->canMove);
    EXPECT_FLOAT_EQ(c->Ai->endReachedDistance, CustomerAi::kSeatReach);
    EXPECT_EQ(c->animator->GetInteger("State"), CustomerAi::kWalk);
    EXPECT_EQ(c->Target, seat);
    EXPECT_EQ(c->Table, table.object);
    if (r > 1.0f) {
      EXPECT_NE(c->Ai->destination(), seat->transform().position());
    } else {
      EXPECT_EQ(c->Ai->destination(), seat->transform().position());
    }

    Step();  // its first frame changes none of it
    EXPECT_EQ(c->state, r > 1.0f ? CustomerAi::State::ToVisit : CustomerAi::State::ToSeat);
    // The pose is a whole number from 0 to 4 held in a float, so it must equal its own floor.
    EXPECT_EQ(c->idlestate, std::floor(c->idlestate));
    EXPECT_GE(c->idlestate, 0.0f);
    EXPECT_LE(c->idlestate, 4.0f);
    world.Destroy(&c->gameObject());
    Step();
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(CustomerAiTest, TheDetourStandsFiveSecondsAtTheVisitingSpotThenGoesToTheSeat) {
  CustomerAi* c = Spawn();
  Step();
  // Seeded after the first step, so whatever that step draws cannot shift the detour's draw.
  SeedForDetour(true);
  c->MoveToTable(seat, table.object);
  ASSERT_TRUE(StepUntil([&] { return c->state == CustomerAi::State::Visit; }, 20.0f));
  const float arrived = world.time();
  EXPECT_TRUE(c->Ai->isStopped);
  EXPECT_EQ(c->animator->GetInteger("State"), CustomerAi::kStand);
  EXPECT_TRUE(c->animator->GetBool("Animation"));
  const float flourish = c->animator->GetFloat("IdleState");
  EXPECT_EQ(flourish, std::floor(flourish));
  EXPECT_GE(flourish, 0.0f);
  EXPECT_LE(flourish, 10.0f);

  ASSERT_TRUE(StepUntil([&] { return c->state != CustomerAi::State::Visit; }, 10.0f));
  // Arrival and departure are both noticed only between steps, hence a tolerance of two steps.
  EXPECT_NEAR(world.time() - arrived, GameData::Customer_WaitTime, 2.0f * kStep);
  EXPECT_EQ(c->state, CustomerAi::State::ToSeat);
  EXPECT_FALSE(c->Ai->isStopped);
  EXPECT_EQ(c->Ai->destination(), seat->transform().position());
  EXPECT_EQ(c->animator->GetInteger("State"), CustomerAi::kWalk);
  EXPECT_TRUE(StepUntil([&] { return c->state == CustomerAi::State::Seated; }, 20.0f));
}

TEST_F(CustomerAiTest, ItSitsExactlyOnTheSeatMarkerFacingItsWayOnceWithinTwoUnits) {
  struct Case {
    glm::vec3 seat;
    float yaw;
  };
  const Case cases[] = {{{10.0f, 0.45f, 25.0f}, 180.0f}, {{6.0f, 0.45f, 22.0f}, 90.0f}, {{15.0f, 0.0f, 18.0f}, 0.0f}};
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.yaw);
    platform::SceneObject* marker = Point("Seat" + std::to_string(++n), k.seat, k.yaw);
    CustomerAi* c = Spawn({10.0f, 0.0f, 5.0f});
    SeedForDetour(false);
    c->MoveToTable(marker, table.object);
    // Sitting down puts the customer straight onto the marker, which wipes out where it arrived.
    // The predicate therefore keeps the last position seen while it was still walking.
    glm::vec3 before = c->transform().position();
    ASSERT_TRUE(StepUntil([&] {
      if (c->state == CustomerAi::State::ToSeat) before = c->transform().position();
      return c->state != CustomerAi::State::ToSeat;
    }, 20.0f));
    EXPECT_LE(FlatDistance(before, k.seat), CustomerAi::kSeatReach);
    // The lower bound catches a customer that walks on well inside the reach before it sits.
    EXPECT_GT(FlatDistance(before, k.seat), CustomerAi::kSeatReach - 0.2f) << "arrived no later than needed";
    EXPECT_EQ(c->state, CustomerAi::State::Seated);
    // Compared without tolerance and with the height included, because the marker's position is
    // taken over as it is.
    EXPECT_EQ(c->transform().position(), k.seat);
    EXPECT_NEAR(c->transform().eulerAngles().y, k.yaw, 1e-3f);
    // With movement off, the agent cannot carry the customer away from the seat during the two
    // seconds that follow.
    EXPECT_FALSE(c->Ai->canMove);
    EXPECT_EQ(c->animator->GetInteger("State"), CustomerAi::kSit);
    const float blend = c->animator->GetFloat("Blend");
    EXPECT_EQ(blend, std::floor(blend));
    EXPECT_GE(blend, 0.0f);
    EXPECT_LE(blend, 5.0f);

    Step(2 * kStepsPerSecond);
    EXPECT_EQ(c->transform().position(), k.seat) << "seated, it stays put";
    EXPECT_EQ(c->state, CustomerAi::State::Seated);
  }
}

TEST_F(CustomerAiTest, GettingUpStepsForwardFromASofaAndBackFromAChair) {
  struct Case {
    bool forward;
    float step;  // along its own forward
  };
  // The marker faces +x, so the step shows in x alone: the customer ends at 6 + kStepForward or 6
  // - kStepBack, with z still 22. A step along the world's z axis would fail here.
  const Case cases[] = {{true, CustomerAi::kStepForward}, {false, -CustomerAi::kStepBack}};
  platform::SceneObject* side = Point("SideSeat", {6.0f, 0.45f, 22.0f}, 90.0f);  // facing +x
  for (const Case& k : cases) {
    SCOPED_TRACE(k.forward);
    CustomerAi* c = Seated(side);
    // Set by hand, as no meal is served here, so that FinishEat has a flag to clear.
    c->animator->SetBool("Eat", true);
    c->FinishEat(k.forward);
    const glm::vec3 p = c->transform().position();
    EXPECT_NEAR(p.x, 6.0f + k.step, 1e-5f);
    EXPECT_NEAR(p.y, 0.45f, 1e-5f);
    EXPECT_NEAR(p.z, 22.0f, 1e-5f);
    EXPECT_EQ(c->state, CustomerAi::State::Leave);
    EXPECT_TRUE(c->Ai->canMove);
    EXPECT_FALSE(c->animator->GetBool("Eat"));
    EXPECT_EQ(c->animator->GetInteger("State"), CustomerAi::kWalk);
    EXPECT_TRUE(c->Ai->pathPending()) << "off to the street";
    world.Destroy(&c->gameObject());
    Step();
  }
}

TEST_F(CustomerAiTest, ALeavingCustomerIsGoneOnTheFirstStepWithinTwoOfTheStreetAndCountedOnce) {
  struct Case {
    const char* name;
    bool putAtStreet;  // stands at the street already when it gets up
    float frame;       // seconds per frame: several fixed steps may follow the arrival in one frame
  };
  // In the second case every one of the five steps in the frame would find the customer at the
  // street, so counting it once per step would give more than one departure.
  const Case cases[] = {{"walking there, a step per frame", false, kStep},
                        {"at the street, five steps in the frame", true, 5.0f * kStep}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CustomerAi* c = Seated(seat);
    c->FinishEat(false);
    const glm::vec3 street = c->Ai->destination();
    if (k.putAtStreet) c->transform().SetPosition(street);
    const int64_t left = GameStats::Of(world).customers_left;
    // The Ref turns null when the object is destroyed, which ends the loop below. The plain
    // pointer c must not be used from then on.
    platform::Ref<platform::SceneObject> customer = &c->gameObject();
    std::vector<glm::vec3> seen;
    for (int i = 0; i < 30 * kStepsPerSecond && customer; ++i) {
      // Noted before each frame, so the last entry is where the customer stood when the frame that
      // removed it began.
      seen.push_back(customer->transform().position());
      world.Frame(k.frame);
    }
    ASSERT_EQ(customer, nullptr);
    EXPECT_EQ(GameStats::Of(world).customers_left, left + 1);
    if (!k.putAtStreet) {
      ASSERT_GE(seen.size(), 2u);
      // The last position lies within reach and the one before it does not, so the customer went
      // at the first chance. A customer placed at the street has no approach to check.
      EXPECT_LE(FlatDistance(seen.back(), street), CustomerAi::kSeatReach);
      EXPECT_GT(FlatDistance(seen[seen.size() - 2], street), CustomerAi::kSeatReach);
    }
  }
}

TEST_F(CustomerAiTest, QueuingItStandsInItsPoseAndStartsAFlourishEveryTenSeconds) {
  struct Case {
    const char* name;
    float resetAt;   // seconds of standing when the queue moves up (MoveToWait); < 0: never
    float standFor;  // seconds watched
    std::vector<float> flourishes;
  };
  // The second case restarts the ten-second count at 5 s, which puts the flourish at 15 s, and
  // watching ends at 24 s, just before the next one at 25 s.
  const Case cases[] = {{"25 s in place", -1.0f, 25.0f, {10.0f, 20.0f}},
                        {"the queue moves up at 5 s", 5.0f, 24.0f, {15.0f}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const glm::vec3 place(8.0f, 0.0f, 4.0f);
    // Only 0.1 from its place and so already within the template's reach, which keeps the walk
    // from adding noticeably to the standing time.
    CustomerAi* c = Spawn(place + glm::vec3(0.1f, 0.0f, 0.0f));
    // The customer has not had its first frame, so its agent is filled in here before it is sent
    // to its place.
    c->Ai = c->gameObject().GetComponent<platform::NavAgent>();
    c->Ai->SetDestination(place);
    ASSERT_TRUE(StepUntil([&] { return c->Ai->reachedDestination() && !c->Ai->canMove; }, 5.0f));
    EXPECT_FLOAT_EQ(c->Ai->endReachedDistance, kTemplateReach);
    EXPECT_EQ(c->animator->GetInteger("State"), CustomerAi::kStand);
    EXPECT_EQ(c->animator->GetFloat("Blend"), c->idlestate);

    std::vector<float> flourishes;
    const int steps = static_cast<int>(k.standFor * kStepsPerSecond);
    for (int i = 1; i < steps; ++i) {
      // A resetAt of -1 gives a negative step number, which i never equals.
      if (i == static_cast<int>(k.resetAt * kStepsPerSecond)) c->MoveToWait();
      Step();
      // Each step with the flag up adds an entry, so the size check below also demands that a
      // flourish raises it for a single step.
      if (c->animator->GetBool("Animation")) flourishes.push_back(static_cast<float>(i) * kStep);
    }
    ASSERT_EQ(flourishes.size(), k.flourishes.size());
    for (size_t i = 0; i < flourishes.size(); ++i) EXPECT_NEAR(flourishes[i], k.flourishes[i], 3.0f * kStep);
    EXPECT_EQ(c->state, CustomerAi::State::Queue);
    world.Destroy(&c->gameObject());
    Step();
  }
}

TEST_F(CustomerAiTest, TheDumpGivesStateSeatTableAndDetour) {
  CustomerAi* c = Spawn();
  SeedForDetour(false);
  c->MoveToTable(seat, table.object);
  nlohmann::json out;
  c->DumpState(out);
  // The state is dumped as a number, and 1 is ToSeat, the state MoveToTable sets when there is no
  // detour.
  EXPECT_EQ(out["state"], 1);
  EXPECT_EQ(out["Target"], seat->PathName());
  EXPECT_EQ(out["Table"], table.object->PathName());
  EXPECT_EQ(out["ChangeState"], false);
  // The seat marker's own position, its height of 0.45 included.
  EXPECT_EQ(out["destination"], nlohmann::json::array({10.0, 0.45, 25.0}));
}

}  // namespace
