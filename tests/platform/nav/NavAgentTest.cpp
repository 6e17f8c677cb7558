/*
 * Drives walkers through a simulated world one fixed step at a time and compares what they report
 * with where their objects really are: arrival, pending searches, holds, jumps, boxes placed in
 * the way, keeping apart and walking through each other. Most tests share a fixture whose world
 * already carries the mesh of one empty room; those that need no mesh at first, another floor or
 * two equal runs make their own worlds. A test places an object, adds the agent, sets a
 * destination and then steps, because searches are answered and objects moved during steps. Cases
 * in a table often share one world, so they clear away walkers that could disturb the next.
 */
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavTestRoom.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// Also serves as a measure of distance: maxSpeed * kStep is the most a walker may cover in one
// step.
constexpr float kStep = Clock::kFixedStep;
// Has to agree with kStep: the walking clock test takes 3 * 50 steps and expects the clock to show
// 3 seconds.
constexpr int kStepsPerSecond = 50;
// World units: steering round each other, two walkers of radius 0.4 pass farther apart
// than this; walking blind they meet (0.03) or brush shoulders (0.8).
constexpr float kWalkersApart = 1.0f;

// Height is left out, so a walker on the floor can be compared with a goal above it: (0, 0, 0) and
// (3, 9, 4) are 5 apart.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Looks at neither the box's yaw nor its height, so it holds only for boxes with yaw 0, as those
// in this file are. The edge counts as inside.
bool Inside(const NavBox& box, const glm::vec3& p) {
  return std::abs(p.x - box.center.x) <= box.halfExtents.x && std::abs(p.z - box.center.z) <= box.halfExtents.z;
}

// Each test gets a fresh world with the empty room's mesh already built, so an agent spawned in
// the test body finds a floor at once.
class NavAgentTest : public ::testing::Test {
 protected:
  // The fixed seed keeps whatever is drawn from the world's random numbers the same from run to
  // run.
  explicit NavAgentTest(uint64_t seed = 1) : world(nullptr, seed) {}

  // A fatal failure here makes gtest skip the test body, so no test goes on without a mesh.
  void SetUp() override { ASSERT_TRUE(NavMesh::Of(world).Build(test::EmptyRoom())); }

  // The position is set before the component is added, so the agent starts from there and not from
  // the object's first place. The object stays the world's: the returned pointer is of no use once
  // the object is destroyed.
  NavAgent* Spawn(const glm::vec3& at, const std::string& name = "Walker") {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<NavAgent>();
  }

  // One frame holding exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(kStep);
  }

  // Steps until the agent says it arrived; false when `seconds` pass first.
  bool WalkUntilArrived(NavAgent& agent, float seconds) {
    // Seconds become whole steps, 15 s being 750; a fraction of a step is dropped. The step comes
    // before the question, because a destination just set is still pending and does not count as
    // reached.
    for (int i = 0; i < static_cast<int>(seconds * kStepsPerSecond); ++i) {
      Step();
      if (agent.reachedDestination()) return true;
    }
    return false;
  }

  World world;
};

// Checks the arrival flag from both sides at every step: while it is false the walker must be
// farther away than the limit, and once it is true, within it. Three limits show that the field is
// obeyed and not some built-in distance.
TEST_F(NavAgentTest, ArrivesWithinItsEndReachedDistanceAndNotBefore) {
  for (float endReached : {0.2f, 1.0f, 3.0f}) {
    SCOPED_TRACE(endReached);
    NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
    agent->endReachedDistance = endReached;
    agent->maxSpeed = 4.0f;
    const glm::vec3 goal(15.0f, 0.0f, 35.0f);
    agent->SetDestination(goal);

    bool arrived = false;
    // The walk starts about 34.2 from the goal (12 across, 32 along). A largest distance above 30
    // therefore proves that the flag was seen false from the beginning, not just near the end.
    float farthestNotArrived = 0.0f;
    glm::vec3 last = agent->transform().position();
    for (int i = 0; i < 20 * kStepsPerSecond && !arrived; ++i) {
      Step();
      const glm::vec3 at = agent->transform().position();
      // At 4 units a second a step covers at most 0.08; the extra 0.001 is for rounding. A larger
      // move would mean the walker had jumped.
      EXPECT_LE(glm::distance(at, last), agent->maxSpeed * kStep + 1e-3f);
      last = at;
      const float distance = FlatDistance(at, goal);
      // Before the search is answered the flag says nothing about distance, so such steps are not
      // judged.
      if (agent->pathPending()) continue;
      arrived = agent->reachedDestination();
      if (arrived) {
        EXPECT_LE(distance, endReached);
      } else {
        EXPECT_GT(distance, endReached);
        farthestNotArrived = std::max(farthestNotArrived, distance);
      }
    }
    EXPECT_TRUE(arrived);
    EXPECT_GT(farthestNotArrived, 30.0f);
    // The next case starts from the same spot, so this walker must be gone by then.
    world.Destroy(&agent->gameObject());
    Step();
  }
}

TEST_F(NavAgentTest, PathIsPendingFromANewDestinationUntilTheCrowdHasAPath) {
  NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
  // Without a destination the agent is neither searching nor arrived, so callers can't read "not
  // pending" as "arrived".
  EXPECT_FALSE(agent->pathPending());
  EXPECT_FALSE(agent->reachedDestination());  // no destination yet

  // Even a destination where it stands is not reached while its search is pending.
  agent->SetDestination(agent->transform().position());
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->reachedDestination());
  Step();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->reachedDestination());

  // The far goal separates the two flags: after one step the search is over, yet the walker has
  // not arrived.
  agent->SetDestination({17.0f, 0.0f, 37.0f});
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->reachedDestination());
  Step();
  EXPECT_FALSE(agent->pathPending());
  EXPECT_FALSE(agent->reachedDestination());

  // Setting the same destination again starts no new search.
  agent->SetDestination({17.0f, 0.0f, 37.0f});
  // Asked without a step in between, so the answer comes from SetDestination itself. If an equal
  // destination started a new search, code that sets it every frame would keep the agent pending.
  EXPECT_FALSE(agent->pathPending());
}

TEST_F(NavAgentTest, HaltStopsItWhereItStandsAndReleaseResumes) {
  NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
  const glm::vec3 goal(3.0f, 0.0f, 30.0f);
  agent->SetDestination(goal);
  Step(kStepsPerSecond);
  // Only a field is written here; the step after it lets the halt take hold before the resting
  // place is noted.
  agent->isStopped = true;
  Step();
  const glm::vec3 halted = agent->transform().position();
  // From z = 3 it has to have covered more than 2 units, else standing still afterwards would
  // prove nothing.
  EXPECT_GT(halted.z, 5.0f);
  Step(2 * kStepsPerSecond);
  // Compared without tolerance: over two seconds not even a small drift is allowed.
  EXPECT_EQ(agent->transform().position(), halted);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(agent->reachedDestination());

  agent->isStopped = false;
  EXPECT_TRUE(WalkUntilArrived(*agent, 15.0f));
  EXPECT_LE(FlatDistance(agent->transform().position(), goal), agent->endReachedDistance);
}

// Runs both ways of holding a walker through the same course: walk, hold, perhaps send or move it,
// wait, release, arrive. The hold must survive a new destination and a move by hand, and the
// release must use the latest of both.
TEST_F(NavAgentTest, HeldItKeepsStillAndOnReleaseWalksToTheLatestDestination) {
  struct Case {
    const char* name;
    bool movementOff;       // held by canMove = false rather than isStopped
    bool newDestination;    // a destination set while held
    bool movedByHand;       // its object put elsewhere while held
  };
  const Case cases[] = {
      {"halted", false, false, false},
      {"halted, sent elsewhere", false, true, false},
      {"movement off, sent elsewhere", true, true, false},
      {"halted, moved and sent", false, true, true},
      {"movement off, moved", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
    agent->SetDestination({3.0f, 0.0f, 30.0f});
    // After half a second under way the hold is set. The two fields have opposite senses, so
    // !movementOff is written to the one chosen: false to canMove, or true to isStopped.
    Step(kStepsPerSecond / 2);
    (c.movementOff ? agent->canMove : agent->isStopped) = !c.movementOff;
    Step();
    EXPECT_TRUE(agent->held());
    // Being held does not take it off the mesh: onMesh() stays true though other walkers no longer
    // steer round it.
    EXPECT_TRUE(agent->onMesh());

    // Without a new destination the first one must still be in force after the release.
    const glm::vec3 goal = c.newDestination ? glm::vec3(17.0f, 0.0f, 10.0f) : glm::vec3(3.0f, 0.0f, 30.0f);
    if (c.newDestination) agent->SetDestination(goal);
    if (c.movedByHand) agent->transform().SetPosition({15.0f, 0.0f, 20.0f});
    // Noted after the move by hand, so the walker has to stay at its new place and not return to
    // where it was held.
    const glm::vec3 standing = agent->transform().position();
    Step(kStepsPerSecond);
    EXPECT_FALSE(agent->pathPending()) << "a held walker has nothing pending";
    EXPECT_FALSE(agent->reachedDestination());
    EXPECT_EQ(agent->transform().position(), standing);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));

    (c.movementOff ? agent->canMove : agent->isStopped) = c.movementOff;
    // The same field has just been given its opposite value. The first free step may take the
    // walker at most one step's length from where it stood; a jump would show that the crowd had
    // kept an older place.
    Step();
    EXPECT_FALSE(agent->held());
    EXPECT_LE(FlatDistance(agent->transform().position(), standing), agent->maxSpeed * kStep + 1e-3f)
        << "it sets off from where it stood";
    EXPECT_TRUE(WalkUntilArrived(*agent, 15.0f));
    EXPECT_LE(FlatDistance(agent->transform().position(), goal), agent->endReachedDistance);
    world.Destroy(&agent->gameObject());
    Step();
  }
}

// With canMove off the object belongs to whoever places it: the agent must neither pull it down to
// the floor nor turn it, though it still answers searches.
TEST_F(NavAgentTest, WithMovementOffItLeavesItsObjectWhereItIsPut) {
  NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
  agent->canMove = false;
  agent->SetDestination({3.0f, 0.0f, 30.0f});
  Step();
  EXPECT_FALSE(agent->pathPending());  // it still searches
  // A seat may stand off the floor: the object stays exactly there.
  const glm::vec3 seat(10.0f, 0.45f, 39.9f);
  agent->transform().SetPosition(seat);
  // A half turn, so that a rotation put back to the start or turned towards the destination would
  // show.
  agent->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  const glm::quat facing = agent->transform().rotation();
  Step(kStepsPerSecond);
  // Exact comparison over a second of steps: lowering the object from 0.45 to the floor, or
  // nudging it by rounding, fails here.
  EXPECT_EQ(agent->transform().position(), seat);
  EXPECT_EQ(agent->transform().rotation(), facing);
  EXPECT_FALSE(agent->reachedDestination());

  // Getting up: back by hand, movement on, off to the destination.
  agent->transform().SetPosition({10.0f, 0.0f, 38.0f});
  // The destination set before sitting down is still in force; nobody sets it again.
  agent->canMove = true;
  EXPECT_TRUE(WalkUntilArrived(*agent, 15.0f));
}

TEST_F(NavAgentTest, MovingTheObjectByHandPutsTheAgentThere) {
  NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
  agent->SetDestination({17.0f, 0.0f, 3.0f});
  Step(kStepsPerSecond / 2);
  // Far off the route along z = 3, so walking on from the old place can't be mistaken for starting
  // at the new one.
  const glm::vec3 jump(10.0f, 0.0f, 30.0f);
  agent->transform().SetPosition(jump);
  Step();
  // The object may be at most one step from where it was put; if the crowd's own position won, it
  // would be back near z = 3.
  EXPECT_LE(FlatDistance(agent->transform().position(), jump), agent->maxSpeed * kStep + 1e-3f);
  // The old route no longer fits, so arriving also shows that a way was found from the new place.
  EXPECT_TRUE(WalkUntilArrived(*agent, 15.0f));
}

TEST_F(NavAgentTest, AppearsOnTheMeshNearestItsObject) {
  struct Case {
    const char* name;
    glm::vec3 spawn;
    glm::vec3 expected;
  };
  // The mesh ends one walker's radius from the wall, so an object placed on the wall at x = 0 is
  // expected at x = edge.
  const float edge = test::EmptyRoom().agentRadius;
  const Case cases[] = {
      {"above the floor", {5.0f, 0.6f, 5.0f}, {5.0f, 0.0f, 5.0f}},
      {"against the wall", {0.0f, 0.0f, 10.0f}, {edge, 0.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgent* agent = Spawn(c.spawn);
    // True as soon as the component is added, before any step; the object's own position is looked
    // at only after one.
    EXPECT_TRUE(agent->onMesh());
    Step();
    const glm::vec3 at = agent->transform().position();
    // Sideways the mesh edge is only as exact as its cells, hence 0.15; the height is held to
    // 0.02, so the object must come down onto the floor.
    EXPECT_NEAR(at.x, c.expected.x, 0.15f);
    EXPECT_NEAR(at.y, c.expected.y, 0.02f);
    EXPECT_NEAR(at.z, c.expected.z, 0.15f);
  }
}

// The same walk along +x with the field on and off: on, the object ends up facing its motion; off,
// its rotation must stay untouched to the last bit.
TEST_F(NavAgentTest, TurnsToFaceItsMotionOnlyWhenAskedTo) {
  for (bool turns : {true, false}) {
    SCOPED_TRACE(turns);
    NavAgent* agent = Spawn({3.0f, 0.0f, 20.0f});
    agent->updateRotation = turns;
    const glm::quat start = agent->transform().rotation();
    agent->SetDestination({17.0f, 0.0f, 20.0f});  // along +x
    Step(kStepsPerSecond);
    if (turns) {
      // For unit vectors a dot product of 0.99 means within about 8 degrees of +x.
      EXPECT_GT(glm::dot(agent->transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99f);
    } else {
      EXPECT_EQ(agent->transform().rotation(), start);
    }
    world.Destroy(&agent->gameObject());
    Step();
  }
}

TEST_F(NavAgentTest, WalksAroundABoxAddedAtRunTime) {
  struct Case {
    const char* name;
    int stepsBeforeBox;
  };
  const Case cases[] = {{"before it sets off", 0}, {"while it walks", kStepsPerSecond}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that the table from the first case does not already block the
    // second.
    ASSERT_TRUE(NavMesh::Of(world).Build(test::EmptyRoom()));
    // Covers x 3 to 17 and z 19 to 21, right across the straight line from z = 5 to z = 35 at x =
    // 10. Only a way round either end leads to the goal.
    const NavBox table{{10.0f, 0.4f, 20.0f}, {7.0f, 0.4f, 1.0f}, 0.0f};
    NavAgent* agent = Spawn({10.0f, 0.0f, 5.0f});
    const glm::vec3 goal(10.0f, 0.0f, 35.0f);
    agent->SetDestination(goal);
    // With 0 steps the box is added while the search is still pending; with a second's worth the
    // walker already has a path that has to be replaced.
    Step(c.stepsBeforeBox);
    ASSERT_TRUE(NavMesh::Of(world).AddBoxObstacle(table));
    bool arrived = false;
    for (int i = 0; i < 30 * kStepsPerSecond && !arrived; ++i) {
      Step();
      // Checked after each step and not only at the end, since a walker cutting through the box
      // would still arrive.
      EXPECT_FALSE(Inside(table, agent->transform().position()));
      arrived = agent->reachedDestination();
    }
    EXPECT_TRUE(arrived);
    world.Destroy(&agent->gameObject());
    Step();
  }
}

TEST_F(NavAgentTest, StandingWhereABoxIsPlacedItIsPutBesideTheBox) {
  const NavBox boxes[] = {
      {{10.0f, 0.4f, 20.0f}, {1.5f, 0.4f, 1.0f}, 0.0f},  // a table
      {{10.0f, 0.5f, 20.0f}, {3.0f, 0.5f, 3.0f}, 0.0f},  // wider than the crowd looks for floor
  };
  for (const NavBox& box : boxes) {
    SCOPED_TRACE(box.halfExtents.x);
    ASSERT_TRUE(NavMesh::Of(world).Build(test::EmptyRoom()));
    // Inside both boxes: the table covers x 8.5 to 11.5 and z 19 to 21, the larger one x 7 to 13
    // and z 17 to 23.
    NavAgent* agent = Spawn({10.2f, 0.0f, 20.1f});
    Step();
    ASSERT_TRUE(NavMesh::Of(world).AddBoxObstacle(box));
    // One step has to be enough to move it out and back onto the mesh.
    Step();
    EXPECT_TRUE(agent->onMesh());
    EXPECT_FALSE(Inside(box, agent->transform().position()));
    // Being put beside the box is not the end of it: from there the walker must still find its
    // way.
    agent->SetDestination({10.0f, 0.0f, 30.0f});
    EXPECT_TRUE(WalkUntilArrived(*agent, 10.0f));
    world.Destroy(&agent->gameObject());
    Step();
  }
}

// A second walker's path serves as the probe: it leads straight through the blocker, so a swerve
// shows that the blocker is in the crowd and a straight line that it is not. A held walker counts
// as out of the crowd too, so others walk through it.
TEST_F(NavAgentTest, LeavesTheCrowdWhenDisabledDestroyedOrHeld) {
  struct Case {
    const char* name;
    void (*remove)(World&, NavAgent&);
  };
  const Case cases[] = {
      {"stays", [](World&, NavAgent&) {}},
      {"object inactive", [](World&, NavAgent& a) { a.gameObject().SetActive(false); }},
      {"agent disabled", [](World&, NavAgent& a) { a.SetEnabled(false); }},
      {"destroyed", [](World& w, NavAgent& a) { w.Destroy(&a.gameObject()); }},
      {"halted", [](World&, NavAgent& a) { a.isStopped = true; }},
      {"movement off", [](World&, NavAgent& a) { a.canMove = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Standing at its own destination: in the crowd, in the walker's way.
    Ref<NavAgent> blocker = Spawn({10.0f, 0.0f, 20.0f}, "Blocker");
    blocker->SetDestination(blocker->transform().position());
    Step();
    // Done after a step, so the blocker is already in the crowd and has to be taken out again.
    c.remove(world, *blocker);
    NavAgent* walker = Spawn({10.0f, 0.0f, 10.0f});
    walker->SetDestination({10.0f, 0.0f, 30.0f});
    // The largest sideways distance from the straight line x = 10 over the whole walk; the end
    // position alone would hide a swerve.
    float swerve = 0.0f;
    for (int i = 0; i < 15 * kStepsPerSecond && !walker->reachedDestination(); ++i) {
      Step();
      swerve = std::max(swerve, std::abs(walker->transform().position().x - 10.0f));
    }
    EXPECT_TRUE(walker->reachedDestination());
    if (std::string(c.name) == "stays") {
      EXPECT_GT(swerve, walker->radius);
    } else {
      EXPECT_LT(swerve, 0.05f);
    }
    world.Destroy(&walker->gameObject());
    // In the "destroyed" case the Ref has become empty by now; a plain pointer would dangle and
    // could not be asked.
    if (blocker) world.Destroy(&blocker->gameObject());
    Step();
  }
}

// The object is moved while the agent is out of the crowd. Had the agent kept its old place, the
// first step after waking would pull the object back towards (3, 3).
TEST_F(NavAgentTest, ReEnabledItAppearsWhereItsObjectNowIs) {
  NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
  agent->gameObject().SetActive(false);
  agent->transform().SetPosition({12.0f, 0.0f, 25.0f});
  Step();
  agent->gameObject().SetActive(true);
  agent->SetDestination({12.0f, 0.0f, 30.0f});
  Step();
  EXPECT_LE(FlatDistance(agent->transform().position(), {12.0f, 0.0f, 25.0f}), agent->maxSpeed * kStep + 1e-3f);
}

// Makes its own world because the fixture builds a mesh before the agent exists. An agent without
// a mesh must keep its request pending and leave its object alone.
TEST(NavAgentMeshLaterTest, WaitsForAMeshBuiltAfterIt) {
  World world;
  SceneObject* o = world.CreateObject("Early");
  o->transform().SetPosition({3.0f, 0.0f, 3.0f});
  NavAgent* agent = o->AddComponent<NavAgent>();
  agent->SetDestination({3.0f, 0.0f, 10.0f});
  for (int i = 0; i < 10; ++i) world.Frame(kStep);
  EXPECT_FALSE(agent->onMesh());
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(o->transform().position(), glm::vec3(3.0f, 0.0f, 3.0f));

  // Nothing is asked of the agent again: it has to find the new mesh and take up its waiting
  // destination by itself.
  ASSERT_TRUE(NavMesh::Of(world).Build(test::EmptyRoom()));
  bool arrived = false;
  for (int i = 0; i < 5 * kStepsPerSecond && !arrived; ++i) {
    world.Frame(kStep);
    arrived = agent->reachedDestination();
  }
  EXPECT_TRUE(arrived);
}

TEST(NavAgentDeterminismTest, SameSetUpWalksTheSameWay) {
  // Each call makes a new world with the same default seed, so the two runs share no state and any
  // difference comes from the walking itself.
  auto walk = [] {
    World world;
    // EXPECT and not ASSERT, because gtest's ASSERT returns without a value and this lambda
    // returns a vector.
    EXPECT_TRUE(NavMesh::Of(world).Build(test::EmptyRoom()));
    const glm::vec3 starts[] = {{4, 0, 4}, {16, 0, 4}, {10, 0, 36}, {4, 0, 20}};
    std::vector<NavAgent*> agents;
    for (size_t i = 0; i < std::size(starts); ++i) {
      SceneObject* o = world.CreateObject("Walker");
      o->transform().SetPosition(starts[i]);
      agents.push_back(o->AddComponent<NavAgent>());
      // Everyone heads through the middle of the room at once.
      agents.back()->SetDestination(glm::vec3(20.0f, 0.0f, 40.0f) - starts[i]);
    }
    world.Advance(6.0f);
    std::vector<glm::vec3> ends;
    for (NavAgent* a : agents) ends.push_back(a->transform().position());
    return ends;
  };
  // Positions are compared bit for bit; a changed order of agents or of additions could already
  // break this.
  EXPECT_EQ(walk(), walk());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The walking clock counts only steps spent free and on the way: it is what tells a walker
// that cannot reach its destination from one that waits on purpose.
TEST_F(NavAgentTest, TheWalkingClockRunsOnlyWhileFreeAndOnTheWay) {
  struct Case {
    const char* what;
    glm::vec3 to;
    bool halted;
    bool expectRunning;  // after 3 s
  };
  // At 1 unit a second the far point, about 13.4 away, can't be reached in 3 s, while the near
  // one, 0.5 away, can. The last case repeats the first with only the halt added.
  const Case cases[] = {
      {"on its way to a far point", {-9.0f, 0.0f, 9.0f}, false, true},
      {"arrived at a near point", {2.5f, 0.0f, 3.0f}, false, false},
      {"halted on the way", {-9.0f, 0.0f, 9.0f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavAgent* agent = Spawn({3.0f, 0.0f, 3.0f});
    agent->maxSpeed = 1.0f;
    agent->isStopped = c.halted;
    agent->SetDestination(c.to);
    Step(3 * kStepsPerSecond);
    if (c.expectRunning) {
      // Two steps of slack allow for the search at the start and for rounding.
      EXPECT_NEAR(agent->walkingTime(), 3.0f, 2 * kStep);
      agent->SetDestination(c.to + glm::vec3(0.5f, 0.0f, 0.0f));  // a new destination starts it again
      EXPECT_EQ(agent->walkingTime(), 0.0f);
    } else {
      // Arriving puts the clock back to zero rather than just stopping it, and a halted walker's
      // clock never leaves zero.
      EXPECT_EQ(agent->walkingTime(), 0.0f);
    }
    world.Destroy(&agent->gameObject());
    Step();
  }
  // The crowd keeps the longest walk after its walker is gone: the 3 s come from the first case,
  // whose walker was destroyed and whose own clock had started again.
  EXPECT_NEAR(NavSystem::Of(world).crowd().longestWalk(), 3.0f, 2 * kStep);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Two walkers meeting head-on in a passage only one wide would stand each other off;
// after a moment without headway each walks through the other and both get where they go.
// A walker alone spares itself the steering round others; two whose ways cross in the
// open must still see each other coming and keep apart, whichever comes into range first.
TEST_F(NavAgentTest, WalkersWhoseWaysCrossKeepApartAndAWalkerAloneStillArrives) {
  NavAgent* alone = Spawn({1.0f, 0.0f, 1.0f}, "Alone");
  alone->SetDestination({9.0f, 0.0f, 1.5f});
  EXPECT_TRUE(WalkUntilArrived(*alone, 10.0f));
  // Inactive it leaves the crowd, so it can't disturb the pairs that follow.
  alone->gameObject().SetActive(false);

  struct Case {
    const char* what;
    glm::vec3 fromA, toA, fromB, toB;
  };
  // At right angles both have 4 units to the crossing at (5, 5) and would get there together. Head
  // on, their lines are only 0.1 apart, so one of them has to give way.
  const Case cases[] = {
      {"at right angles", {1, 0, 5}, {9, 0, 5}, {5, 0, 1}, {5, 0, 9}},
      {"head on", {1, 0, 5}, {9, 0, 5}, {9, 0, 5.1f}, {1, 0, 5.1f}},
  };
  for (const Case& c : cases) {
    NavAgent* a = Spawn(c.fromA, std::string("A ") + c.what);
    NavAgent* b = Spawn(c.fromB, std::string("B ") + c.what);
    a->SetDestination(c.toA);
    b->SetDestination(c.toB);
    float closest = 1e9f;
    // Runs until both have arrived, so the smallest distance covers the whole meeting.
    for (int i = 0; i < 15 * kStepsPerSecond && !(a->reachedDestination() && b->reachedDestination()); ++i) {
      Step();
      closest = std::min(closest, FlatDistance(a->transform().position(), b->transform().position()));
    }
    EXPECT_TRUE(a->reachedDestination()) << c.what;
    EXPECT_TRUE(b->reachedDestination()) << c.what;
    EXPECT_GE(closest, kWalkersApart) << c.what;
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
  }
}

TEST(NavAgentStallTest, WalkersMeetingHeadOnInANarrowPassageBothGetThrough) {
  World world;
  NavBuildInput corridor;
  // The centre of a walker keeps 0.4 from each wall, which leaves it 0.6 across, while two side by
  // side need 0.8 between their centres.
  corridor.AddFloorRectangle({0.0f, 0.0f}, {1.4f, 12.0f}, 0.0f);  // room for one walker of radius 0.4, not two
  ASSERT_TRUE(NavMesh::Of(world).Build(corridor));
  auto spawn = [&](const char* name, float z) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition({0.7f, 0.0f, z});
    return o->AddComponent<NavAgent>();
  };
  NavAgent* north = spawn("North", 1.0f);
  NavAgent* south = spawn("South", 11.0f);
  north->SetDestination({0.7f, 0.0f, 11.0f});
  south->SetDestination({0.7f, 0.0f, 1.0f});
  // Kept once set, because passing() may be over again before both have arrived.
  bool passed = false;
  for (int i = 0; i < 20 * kStepsPerSecond && !(north->reachedDestination() && south->reachedDestination()); ++i) {
    world.Frame(kStep);
    passed = passed || north->passing() || south->passing();
  }
  EXPECT_TRUE(north->reachedDestination());
  EXPECT_TRUE(south->reachedDestination());
  EXPECT_TRUE(passed) << "they got by without ever walking through each other: no stand-off to test";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A walker bound for a spot amid a dense stream of others crossing its way is pushed
// about by them, a good step each second and yet no nearer: that is a stall too, and
// after a moment it walks through them to the spot. The stream's walkers are put back
// at its head when they reach its end, so that it never thins. (They take 6.3 s and
// 8.5 s; judged by how far it moved instead, 8.2 s and 13.7 s.)
TEST(NavAgentStallTest, AWalkerJostledAboutByACrossingStreamWalksThroughItToItsSpot) {
  struct Case {
    const char* what;
    int lanes;
    float streamSpeed;
    float walkerSpeed;
    float spotX;      // the spot, across the stream's middle
    float mostTime;   // seconds to reach it
  };
  const Case cases[] = {
      {"six lanes, a slow walker", 6, 4.0f, 2.0f, 6.0f, 7.0f},
      {"five lanes, a slower walker", 5, 3.5f, 1.5f, 6.4f, 9.0f},
  };
  constexpr float kGap = 0.8f;  // between the stream's walkers, lane to lane and row to row
  constexpr float kHead = 11.0f, kEnd = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    NavBuildInput room;
    room.AddFloorRectangle({0.0f, 0.0f}, {12.0f, 12.0f}, 0.0f);
    ASSERT_TRUE(NavMesh::Of(world).Build(room));
    std::vector<NavAgent*> stream;
    // 10 units of stream with a gap of 0.8 give 12 rows, from z = 11 down to z = 2.2.
    for (int row = 0; row < static_cast<int>((kHead - kEnd) / kGap); ++row)
      for (int lane = 0; lane < c.lanes; ++lane) {
        // Centres the lanes on x = 6: six of them run from x = 4 to 8, five from 4.4 to 7.6. The
        // spot thus lies between two lanes, 0.4 from each, where the stream keeps brushing it.
        const float x = 6.0f + kGap * (static_cast<float>(lane) - static_cast<float>(c.lanes - 1) * 0.5f);
        SceneObject* o = world.CreateObject("Stream");
        o->transform().SetPosition({x, 0.0f, kHead - kGap * static_cast<float>(row)});
        NavAgent* a = o->AddComponent<NavAgent>();
        a->maxSpeed = c.streamSpeed;
        a->SetDestination({x, 0.0f, kEnd - 5.0f});  // beyond the end: it never stops
        stream.push_back(a);
      }
    SceneObject* o = world.CreateObject("Walker");
    o->transform().SetPosition({1.5f, 0.0f, 6.0f});
    NavAgent* walker = o->AddComponent<NavAgent>();
    walker->maxSpeed = c.walkerSpeed;
    walker->endReachedDistance = 0.5f;
    walker->SetDestination({c.spotX, 0.0f, 6.0f});
    bool passed = false;
    float walked = 0.0f;
    for (int i = 0; i < 30 * kStepsPerSecond && !walker->reachedDestination(); ++i) {
      world.Frame(kStep);
      passed = passed || walker->passing();
      // The largest value is kept because the clock goes back to zero on arrival, which would make
      // the time check below pass for nothing.
      walked = std::max(walked, walker->walkingTime());
      // Moves it by the stream's whole length and not to a fixed place, so each keeps its lane and
      // whatever it overshot: z = 0.95 becomes 10.95.
      for (NavAgent* a : stream)
        if (a->transform().position().z < kEnd) a->transform().SetPosition(a->transform().position() + glm::vec3(0.0f, 0.0f, kHead - kEnd));
    }
    EXPECT_TRUE(walker->reachedDestination())
        << "still " << FlatDistance(walker->transform().position(), walker->destination()) << " away";
    // The limits lie between the two sets of times given above: 7 s between 6.3 and 8.2, and 9 s
    // between 8.5 and 13.7. Judging a stall by distance moved would fail both cases.
    EXPECT_LT(walked, c.mostTime);
    EXPECT_TRUE(passed) << "it got there without walking through: no jostle to test";
  }
}

}  // namespace
}  // namespace platform
