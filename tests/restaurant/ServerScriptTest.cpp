// The waiter: a delivery from the counter to a table, a cleaning with the broom
// and its sound, free time between tasks (wandering, resting), and tasks whose
// slot, cake or table went away meanwhile.
#include "restaurant/ServerScript.h"

#include "restaurant/WalkersFixture.h"

#include <nlohmann/json.hpp>

namespace {

using walkers_test::FlatDistance;
using walkers_test::kStep;
using walkers_test::kStepsPerSecond;

// Lies 31 units from the counter slot and about 15 from the cleaning spot, so a task given at the
// start needs a real walk before its next state.
constexpr glm::vec3 kWaiterStart{10.0f, 0.0f, 5.0f};
constexpr glm::vec3 kCakeposLocal{0.0f, 1.1f, 0.4f};
// The offset and scale differ from a fresh transform's, so a plate that matches both must have
// been given the pose of Cakepos and not simply been reparented.
constexpr glm::vec3 kCakeposScale{0.6f, 0.6f, 0.6f};

class ServerScriptTest : public walkers_test::WalkersTest {
 protected:
  void SetUp() override {
    WalkersTest::SetUp();
    // The cleaning spot stands 2 units to the +x side of the table and is turned to 270 degrees, a
    // yaw that an unturned waiter at 0 can't show by accident.
    table = AddTable("Table", {10.0f, 0.0f, 20.0f}, {12.0f, 0.0f, 20.0f}, 270.0f);
  }

  // A waiter as the hiring marker makes it; started (free, wandering) by one step.
  ServerScript* AddWaiter(const glm::vec3& at = kWaiterStart) {
    platform::SceneObject* o = Point("Waiter", at);
    o->AddComponent<platform::NavAgent>();
    o->AddComponent<platform::Animator>();
    platform::SceneObject* cakepos = Point("Cakepos", {});
    cakepos->transform().SetParent(&o->transform(), false);
    cakepos->transform().SetLocalPosition(kCakeposLocal);
    cakepos->transform().SetLocalScale(kCakeposScale);
    platform::SceneObject* besom = Point("Besom", {});
    besom->transform().SetParent(&o->transform(), false);
    // Hidden from the outset, so a visible broom in a test is the script's own doing.
    besom->SetActive(false);
    auto* waiter = o->AddComponent<ServerScript>();
    waiter->Cakepos = cakepos;
    waiter->Besom = besom;
    // The step comes last because the script's first update must find the agent, the animator,
    // Cakepos and Besom in place. Cakepos and Besom are also the two children that the loss test
    // counts.
    Step();
    return waiter;
  }

  // Sends the waiter to stand where it is and rest there from the next step.
  void RestNow(ServerScript& waiter) {
    // Aiming the waiter at its own position makes it arrive almost at once, so Rest is entered
    // through the script's own arrival handling and its timer and animation are set up as in play.
    // Writing Rest directly would skip that. A failed assertion leaves only this helper; the
    // calling test runs on.
    waiter.state = ServerScript::State::GoRest;
    waiter.Ai->SetDestination(waiter.transform().position());
    ASSERT_TRUE(StepUntil([&] { return waiter.state == ServerScript::State::Rest; }, 1.0f));
  }

  // The dispatcher's side of a task: the claim on the slot, then the call.
  void Deliver(ServerScript& waiter) {
    // The call goes straight to the waiter and not through the manager, so the entry the waiter
    // made in the spare list when it started stays there. This is why tests compare Free before
    // and after a task instead of expecting 0 and then 1.
    slot->locked = true;
    waiter.TakeCake(&slot->gameObject(), table.object);
  }
  void SendToClean(ServerScript& waiter) { waiter.CleanTable(table.cleanpos, table.object); }

  // Counts entries, not membership: the list can hold the same waiter twice. After one task sent
  // by these helpers the count goes from 1 to 2, and a waiter freed twice would show 3.
  int Free(const ServerScript& waiter) const {
    return walkers_test::Count(manager->serverSpare(), &waiter.gameObject());
  }

  int AnimState(const ServerScript& waiter) const { return waiter.animator->GetInteger("State"); }

  walkers_test::Table table;
};

TEST_F(ServerScriptTest, StartsFreeAndWanderingToAPointOnTheFloor) {
  ServerScript* waiter = AddWaiter();
  EXPECT_EQ(waiter->state, ServerScript::State::Wander);
  EXPECT_EQ(walkers_test::Count(manager->serverSpare(), &waiter->gameObject()), 1);
  ASSERT_TRUE(waiter->Ai->hasDestination());
  const glm::vec3 d = waiter->Ai->destination();
  // The point is drawn at random, so only the bounds of the floor can be checked here.
  EXPECT_GE(d.x, 0.0f);
  EXPECT_LE(d.x, platform::test::kRoomWidth);
  EXPECT_GE(d.z, 0.0f);
  EXPECT_LE(d.z, platform::test::kRoomDepth);
}

// The doorway and the sidewalk are for walking through: a waiter never wanders out there.
TEST_F(ServerScriptTest, WalkAroundKeepsToTheRoomNotThePassageOutside) {
  platform::World fresh(nullptr, 5);
  platform::NavBuildInput input;
  input.AddFloorRectangle({0.0f, 0.0f}, {10.0f, 10.0f}, 0.0f);
  // The passage covers 300 square units against the room's 100 and shares the edge z = 10 with it.
  // If passages were open to wandering, 200 draws would hardly miss it.
  input.AddFloorRectangle({-10.0f, 10.0f}, {20.0f, 20.0f}, 0.0f, true);  // a passage larger than the room
  ASSERT_TRUE(platform::NavMesh::Of(fresh).Build(input));
  auto* waiter = fresh.CreateObject("Waiter")->AddComponent<ServerScript>();
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 p = waiter->WalkAround();
    // Strictly less, so a point on the shared edge counts as outside.
    EXPECT_LT(p.z, 10.0f) << "wandered out to " << p.x << ", " << p.z;
  }
}

// A free waiter strolls about where it is: a wander the length of a long room, at the
// unhurried pace after a delivery and through a full house, took longer than any walk may.
// With no floor near at all it still goes somewhere on the floor.
TEST_F(ServerScriptTest, WalkAroundStaysNearTheWaiterWhereThereIsFloorNear) {
  struct Case {
    const char* name;
    glm::vec3 at;
    // False only for the waiter at z = 200. The floor ends at z = 60, 140 units away, so that case
    // checks just that the point lies on the floor.
    bool near;  // every point within kWanderReach
  };
  const Case cases[] = {
      {"at one end of a long room", {5.0f, 0.0f, 2.0f}, true},
      {"in its middle", {5.0f, 0.0f, 30.0f}, true},
      {"far from any floor", {5.0f, 0.0f, 200.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::World fresh(nullptr, 9);
    platform::NavBuildInput input;
    input.AddFloorRectangle({0.0f, 0.0f}, {10.0f, 60.0f}, 0.0f);
    ASSERT_TRUE(platform::NavMesh::Of(fresh).Build(input));
    platform::SceneObject* o = fresh.CreateObject("Waiter");
    o->transform().SetPosition(c.at);
    auto* waiter = o->AddComponent<ServerScript>();
    float farthest = 0.0f;
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 p = waiter->WalkAround();
      EXPECT_TRUE(p.x >= 0.0f && p.x <= 10.0f && p.z >= 0.0f && p.z <= 60.0f) << p.x << ", " << p.z;
      // Keeps the largest distance of all 200 draws, so a single point beyond the reach fails the
      // case.
      farthest = std::max(farthest, FlatDistance(p, c.at));
    }
    if (c.near) {
      EXPECT_LE(farthest, ServerScript::kWanderReach);
    }
  }
}

TEST_F(ServerScriptTest, WalkAroundPicksAWalkablePointOrStaysWhenThereIsNone) {
  struct Case {
    const char* name;
    bool mesh;
    bool coverEverything;  // a box over the whole floor leaves no walkable node
  };
  const Case cases[] = {{"open floor", true, false}, {"all covered", true, true}, {"no mesh", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::World fresh(nullptr, 3);
    platform::NavMesh& mesh = platform::NavMesh::Of(fresh);
    if (c.mesh) {
      ASSERT_TRUE(mesh.Build(platform::test::EmptyRoom()));
    }
    if (c.coverEverything) {
      // The box is centred on the 20 by 40 floor and reaches 12 and 22 units to either side, 2
      // past each edge, so no strip along the walls stays walkable.
      ASSERT_TRUE(mesh.AddBoxObstacle({{10.0f, 0.5f, 20.0f}, {12.0f, 0.5f, 22.0f}, 0.0f}));
    }
    platform::SceneObject* o = fresh.CreateObject("Waiter");
    const glm::vec3 at(4.0f, 0.0f, 6.0f);
    o->transform().SetPosition(at);
    auto* waiter = o->AddComponent<ServerScript>();
    for (int i = 0; i < 20; ++i) {
      const glm::vec3 p = waiter->WalkAround();
      if (c.mesh && !c.coverEverything) {
        const std::optional<glm::vec3> floor = mesh.NearestPoint(p);
        ASSERT_TRUE(floor.has_value());
        // A walkable point is its own nearest point on the mesh, give or take rounding; a point
        // off the mesh would be moved further than this.
        EXPECT_LT(glm::distance(*floor, p), 0.05f);
      } else {
        // Exact equality is meant: with nowhere to go the waiter's own position comes back
        // unchanged, not a point near it.
        EXPECT_EQ(p, at);
      }
    }
  }
}

TEST_F(ServerScriptTest, ARestingWaiterTakesATaskAtOnceAndItsExitRestDoesNothing) {
  struct Case {
    const char* name;
    bool delivery;
    ServerScript::State expected;
    float speed;   // -1: unchanged
    float reach;
  };
  const Case cases[] = {{"delivery", true, ServerScript::State::Fetch, ServerScript::kFetchSpeed, ServerScript::kFetchReach},
                        {"cleaning", false, ServerScript::State::GoClean, -1.0f, ServerScript::kTableReach}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerScript* waiter = AddWaiter();
    // Read before the rest, so the cleaning case can show that neither resting nor being sent to
    // clean alters the pace.
    const float startSpeed = waiter->Ai->maxSpeed;
    RestNow(*waiter);
    EXPECT_TRUE(waiter->Ai->isStopped);
    const int rest = AnimState(*waiter);
    // Either of two resting poses may be picked, so both are accepted.
    EXPECT_TRUE(rest == ServerScript::kRestA || rest == ServerScript::kRestB);
    EXPECT_TRUE(waiter->IsInvoking("ExitRest"));
    Step(kStepsPerSecond);  // a second into the rest

    if (c.delivery) {
      PutCakeOnSlot();
      Deliver(*waiter);
    } else {
      SendToClean(*waiter);
    }
    EXPECT_EQ(waiter->state, c.expected);
    EXPECT_FALSE(waiter->Ai->isStopped);
    EXPECT_FLOAT_EQ(waiter->Ai->maxSpeed, c.speed < 0.0f ? startSpeed : c.speed);
    EXPECT_FLOAT_EQ(waiter->Ai->endReachedDistance, c.reach);
    EXPECT_EQ(AnimState(*waiter), ServerScript::kWalk);
    const glm::vec3 goal = c.delivery ? kSlotPos : table.cleanpos->transform().position();
    EXPECT_EQ(waiter->Ai->destination(), goal);

    const glm::vec3 before = waiter->transform().position();
    Step(2);
    EXPECT_GT(glm::distance(waiter->transform().position(), before), 0.0f) << "it leaves at once";

    // Past the moment the rest would have ended.
    Step(static_cast<int>((ServerScript::kRestTime - 1.0f) * kStepsPerSecond));
    EXPECT_FALSE(waiter->IsInvoking("ExitRest"));
    // IsInvoking is false both for a cancelled call and for one that has run, so the unchanged
    // state and destination are the real proof. The walk has to outlast the rest for this to hold.
    EXPECT_EQ(waiter->state, c.expected);
    EXPECT_EQ(waiter->Ai->destination(), goal);
    // Both cases share one world, so the waiter and the slot's cake are cleared before the next
    // case.
    world.Destroy(&waiter->gameObject());
    slot->Cake = nullptr;
    Step();
  }
}

TEST_F(ServerScriptTest, ADeliveryFetchesTheCakeAndHandsItOverFreeBeforeWalkingAway) {
  ServerScript* waiter = AddWaiter();
  platform::SceneObject* plate = PutCakeOnSlot();
  Deliver(*waiter);

  // Arrived within 3 of the slot, not before.
  glm::vec3 at = waiter->transform().position();
  // The lambda runs before each step and records the position only while the state is still Fetch,
  // so `at` ends as the last place the waiter stood before it reacted to arriving.
  ASSERT_TRUE(StepUntil([&] {
    if (waiter->state == ServerScript::State::Fetch) at = waiter->transform().position();
    return waiter->state != ServerScript::State::Fetch;
  }, 20.0f));
  EXPECT_LE(FlatDistance(at, kSlotPos), ServerScript::kFetchReach);
  // The lower bound allows two steps of walking inside the reach. A waiter that went on to the
  // slot itself would fall below it.
  EXPECT_GT(FlatDistance(at, kSlotPos), ServerScript::kFetchReach - ServerScript::kFetchSpeed * kStep * 2.0f);
  EXPECT_EQ(waiter->state, ServerScript::State::Carry);
  // The plate hangs on the waiter itself, not on Cakepos, which only lends its local position and
  // scale.
  EXPECT_EQ(plate->parent(), &waiter->gameObject());
  EXPECT_EQ(plate->transform().localPosition(), kCakeposLocal);
  EXPECT_EQ(plate->transform().localScale(), kCakeposScale);
  EXPECT_EQ(AnimState(*waiter), ServerScript::kWalkWithCake);
  EXPECT_FLOAT_EQ(waiter->Ai->endReachedDistance, ServerScript::kTableReach);
  EXPECT_EQ(waiter->Ai->destination(), table.cleanpos->transform().position());

  const int64_t served = GameStats::Of(world).served_by_waiter;
  // Still 1 from the start, as Deliver bypasses the manager; the handover adds the second entry.
  const int free = Free(*waiter);
  const glm::vec3 cleanpos = table.cleanpos->transform().position();
  ASSERT_TRUE(StepUntil([&] {
    if (waiter->state == ServerScript::State::Carry) at = waiter->transform().position();
    return waiter->state != ServerScript::State::Carry;
  }, 20.0f));
  EXPECT_LE(FlatDistance(at, cleanpos), ServerScript::kTableReach);
  // Free on the step of the handover, still standing at the table.
  EXPECT_EQ(waiter->state, ServerScript::State::Wander);
  EXPECT_EQ(Free(*waiter), free + 1);
  // The extra 0.15 covers what little the waiter may move during the handover step.
  EXPECT_LE(FlatDistance(waiter->transform().position(), cleanpos), ServerScript::kTableReach + 0.15f);
  EXPECT_EQ(plate->parent(), nullptr);
  EXPECT_EQ(waiter->cake, nullptr);
  EXPECT_EQ(GameStats::Of(world).served_by_waiter, served + 1);
  EXPECT_EQ(AnimState(*waiter), ServerScript::kWalk);
  EXPECT_FLOAT_EQ(waiter->Ai->maxSpeed, ServerScript::kAfterDeliverySpeed);
  // A new destination on the same step shows that the walk away has already been chosen.
  EXPECT_NE(waiter->Ai->destination(), cleanpos);
}

TEST_F(ServerScriptTest, ASweepFacesTheSpotShowsTheBroomAndRunsItsLoopFromPointThreeToFourSeconds) {
  ServerScript* waiter = AddWaiter();
  SendToClean(*waiter);
  ASSERT_TRUE(StepUntil([&] { return waiter->state == ServerScript::State::Clean; }, 20.0f));
  EXPECT_LE(FlatDistance(waiter->transform().position(), table.cleanpos->transform().position()),
            ServerScript::kTableReach);
  EXPECT_NEAR(waiter->transform().eulerAngles().y, 270.0f, 1e-3f);
  EXPECT_TRUE(waiter->Besom->activeSelf());
  EXPECT_TRUE(waiter->Ai->isStopped);
  // The agent must not steer the facing while the waiter sweeps, or the turn towards the spot
  // could be lost. The end of the sweep has to switch it back on.
  EXPECT_FALSE(waiter->Ai->updateRotation);
  EXPECT_EQ(AnimState(*waiter), ServerScript::kSweep);

  struct Moment {
    float at;         // seconds into the sweep
    bool looping;
  };
  // At 50 steps a second these are steps 14, 16 and 198: one either side of the loop's start at
  // 0.3 s and one just before the end at 4 s.
  const Moment moments[] = {{0.28f, false}, {0.32f, true}, {3.96f, true}};
  int steps = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    // `steps` holds the total run so far, so each pass runs only the difference: 14, then 2, then
    // 182. Rounding keeps a product just under a whole number from losing a step.
    Step(static_cast<int>(std::lround(m.at * kStepsPerSecond)) - steps);
    steps = static_cast<int>(std::lround(m.at * kStepsPerSecond));
    // Still 1 at 3.96 s, so the loop is started once and not again on later steps.
    EXPECT_EQ(sounds->playedCount(SoundEffectControl::kCleaning), m.looping ? 1 : 0);
    EXPECT_EQ(waiter->state, ServerScript::State::Clean);
    EXPECT_NEAR(waiter->transform().eulerAngles().y, 270.0f, 1e-3f) << "it stands still, facing the table";
  }
  ASSERT_NE(waiter->Sound, nullptr);
  // Kept as a plain pointer so that the check after the sweep looks at this very object, whatever
  // Sound refers to by then.
  platform::SceneObject* loop = waiter->Sound.get();
  EXPECT_TRUE(loop->activeSelf());
  EXPECT_EQ(loop->transform().position(), GameManager::manger()->CameraPos());
  const int free = Free(*waiter);

  // 198 + 3 = 201 steps, the first whole step past the 4 second mark.
  Step(3);  // 4.02 s
  EXPECT_FALSE(loop->activeSelf());
  EXPECT_EQ(waiter->state, ServerScript::State::Wander);
  EXPECT_FALSE(waiter->Besom->activeSelf());
  EXPECT_FALSE(waiter->Ai->isStopped);
  EXPECT_TRUE(waiter->Ai->updateRotation);
  EXPECT_EQ(waiter->table, nullptr);
  EXPECT_EQ(AnimState(*waiter), ServerScript::kWalk);
  EXPECT_EQ(Free(*waiter), free + 1);
}

TEST_F(ServerScriptTest, AtAWanderPointADrawAboveZeroPointSixSendsItToRest) {
  ServerScript* waiter = AddWaiter();
  bool seen[2] = {false, false};
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    // The previous seed may have left the waiter in GoRest, so each round puts it back.
    waiter->state = ServerScript::State::Wander;
    waiter->Ai->SetDestination(waiter->transform().position() + glm::vec3(0.01f, 0.0f, 0.0f));
    Step();  // the search ends; the arrival is seen on the next step
    // Seeded after the path search and just before the arrival step, so the waiter's draw is the
    // first from this seed. Another draw taken earlier in that step would break the prediction.
    world.random().Seed(seed);
    // A second generator with the same seed yields the same first number, which tells the outcome
    // without touching the world's own generator.
    platform::Random predict(seed);
    const bool rests = predict.Range(0.0f, 1.0f) > 0.6f;
    seen[rests] = true;
    Step();
    EXPECT_EQ(waiter->state, rests ? ServerScript::State::GoRest : ServerScript::State::Wander);
  }
  // Guards the test itself: both outcomes must occur among the 24 seeds, or one branch would go
  // unchecked.
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(ServerScriptTest, ATaskWhoseSlotCakeOrTableWentAwayLeavesTheWaiterFree) {
  struct Case {
    const char* name;
    bool cleaning;
    ServerScript::State breakIn;  // the state in which the loss happens
    // kNoCake differs from the others: nothing is destroyed, the waiter is simply sent to a slot
    // that never held a plate.
    enum { kCake, kTable, kSlot, kNoCake } loss;
  };
  const Case cases[] = {
      {"cake gone on the way to the counter", false, ServerScript::State::Fetch, Case::kCake},
      {"table gone on the way to the counter", false, ServerScript::State::Fetch, Case::kTable},
      {"slot gone on the way to the counter", false, ServerScript::State::Fetch, Case::kSlot},
      {"table gone while carrying", false, ServerScript::State::Carry, Case::kTable},
      {"slot empty when sent", false, ServerScript::State::Fetch, Case::kNoCake},
      {"table gone on the way to clean", true, ServerScript::State::GoClean, Case::kTable},
      {"table gone while sweeping", true, ServerScript::State::Clean, Case::kTable},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh pieces for each case: the last case may have destroyed them.
    const std::string id = std::to_string(n++);
    table = AddTable("Table" + id, {10.0f, 0.0f, 20.0f}, {12.0f, 0.0f, 20.0f}, 270.0f);
    platform::SceneObject* slotObject = Point("Slot" + id, kSlotPos);
    slot = slotObject->AddComponent<CakeAnchor>();
    // The manager must list the new slot in place of the old one, which the slot case destroys.
    manager->Anchors = {slotObject};

    ServerScript* waiter = AddWaiter();
    const int free = Free(*waiter);
    // A Ref turns null once its object is destroyed, so the cleanup below can tell whether the
    // plate is still there.
    platform::Ref<platform::SceneObject> plate = c.loss == Case::kNoCake ? nullptr : PutCakeOnSlot();
    if (c.cleaning) {
      SendToClean(*waiter);
    } else {
      Deliver(*waiter);
    }
    if (c.loss != Case::kNoCake) {
      // Fetch and GoClean are set by the call itself, so those losses strike before the first step
      // of the walk; Carry and Clean are reached by walking.
      ASSERT_TRUE(StepUntil([&] { return waiter->state == c.breakIn; }, 20.0f));
      if (c.loss == Case::kCake) world.Destroy(plate.get());
      // The cleaning spot is a child of the table, so the waiter loses its destination object
      // along with it.
      if (c.loss == Case::kTable) world.Destroy(table.object);
      if (c.loss == Case::kSlot) world.Destroy(slotObject);
    }
    ASSERT_TRUE(StepUntil([&] { return waiter->state == ServerScript::State::Wander; }, 20.0f));
    EXPECT_EQ(Free(*waiter), free + 1);
    EXPECT_EQ(waiter->cake, nullptr);
    // The two are Cakepos and Besom; a third child would be a plate still being carried.
    EXPECT_EQ(waiter->gameObject().transform().childCount(), 2u) << "nothing left on its tray";
    EXPECT_FALSE(waiter->Besom->activeSelf());
    EXPECT_FALSE(waiter->Ai->isStopped);
    // Waits out a whole sweep, so a delayed end of cleaning left pending by the loss would come
    // due here and add another entry.
    Step(static_cast<int>(ServerScript::kCleanTime) * kStepsPerSecond);
    EXPECT_EQ(Free(*waiter), free + 1) << "freed once";
    EXPECT_EQ(cakes_test::CountPlaying(*sounds, SoundEffectControl::kCleaning), 0);
    world.Destroy(&waiter->gameObject());
    if (plate) world.Destroy(plate.get());
    Step();
  }
}

TEST_F(ServerScriptTest, TheDumpGivesStateTaskAndDestination) {
  ServerScript* waiter = AddWaiter();
  platform::SceneObject* plate = PutCakeOnSlot();
  Deliver(*waiter);
  nlohmann::json out;
  waiter->DumpState(out);
  // The state is written as a number, and 1 is Fetch. No step runs between the order and the dump,
  // so the destination is still exactly the slot.
  EXPECT_EQ(out["state"], 1);
  EXPECT_EQ(out["cake"], plate->PathName());
  EXPECT_EQ(out["table"], table.object->PathName());
  EXPECT_EQ(out["destination"], nlohmann::json::array({kSlotPos.x, kSlotPos.y, kSlotPos.z}));
}

}  // namespace
