// The shop's rules, each broken on purpose in a small dining room: the check names
// the first broken one in a line, and stays quiet while everything is where it belongs.
#include "soak/Invariants.h"

#include "cakes/ItemManager.h"
#include "game/GameStats.h"
#include "kitchen/CakePlate.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"
#include "restaurant/ServerScript.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTestRoom.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace soak {
namespace {

using platform::SceneObject;
using State = ServerScript::State;

std::string TestName(const char* what) {
  std::string name;
  for (const char* p = what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

// A counter of two slots, two waiters, two tables and a station, in a healthy moment:
// one cake on slot 0, one eaten at table B, one customer waiting at table A, one coin
// collected and paid. No frame runs, so nothing moves unless a case moves it.
class InvariantsTest : public ::testing::Test {
 public:  // the cases below move the fixture from outside
  InvariantsTest() {
    manager = world.CreateObject("Service")->AddComponent<ServerManger>();
    for (CakeAnchor** slot : {&slot0, &slot1}) {
      *slot = world.CreateObject(*slot == slot0 ? "Slot0" : "Slot1")->AddComponent<CakeAnchor>();
      manager->Anchors.emplace_back(&(*slot)->gameObject());
    }
    slot0->Cake = world.CreateObject("Plate0");
    SceneObject* walker = world.CreateObject("Waiter");
    walker->AddComponent<platform::NavAgent>();  // TakeCake walks it
    waiter = walker->AddComponent<ServerScript>();
    manager->AddServer(&waiter->gameObject());
    busy = world.CreateObject("Sweeper")->AddComponent<ServerScript>();
    busy->state = State::Clean;
    tableA = world.CreateObject("TableA")->AddComponent<DinnerTable>();
    tableA->Customers.emplace_back(world.CreateObject("Guest"));
    manager->Addtable(&tableA->gameObject());
    tableB = world.CreateObject("TableB")->AddComponent<DinnerTable>();
    tableB->Customers.emplace_back(world.CreateObject("Eater"));
    tableB->Cake = world.CreateObject("Plate1");
    tableB->Lock = true;
    world.CreateObject("Station")->AddComponent<CakePlate>();

    GameStats& stats = GameStats::Of(world);
    stats.cakes_started = stats.cakes_sent = stats.cakes_displayed = 2;
    stats.money_dropped = stats.money_collected = stats.money_paid = 1;
  }

  std::string Check() { return invariants.Check(world); }

  platform::World world;
  Invariants invariants;
  ServerManger* manager = nullptr;
  CakeAnchor* slot0 = nullptr;
  CakeAnchor* slot1 = nullptr;
  ServerScript* waiter = nullptr;  // free, in Server_Spare
  ServerScript* busy = nullptr;    // sweeping
  DinnerTable* tableA = nullptr;   // a customer waits for a cake
  DinnerTable* tableB = nullptr;   // eating
};

TEST_F(InvariantsTest, QuietInAHealthyMoment) { EXPECT_EQ(Check(), ""); }

struct Moment {
  const char* what;
  std::function<void(InvariantsTest&)> move;
  const char* line;  // a part of the line the check must give; "" when every rule holds
};

void PrintTo(const Moment& moment, std::ostream* os) { *os << moment.what; }

class InvariantsMomentTest : public InvariantsTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(InvariantsMomentTest, TheFirstBrokenRuleIsNamedInOneLine) {
  GetParam().move(*this);
  const std::string line = Check();
  if (*GetParam().line == '\0') {
    EXPECT_EQ(line, "");
  } else {
    EXPECT_NE(line.find(GetParam().line), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

// Moments between two steps of the service, where every cake and coin is still found.
INSTANTIATE_TEST_SUITE_P(
    Quiet, InvariantsMomentTest,
    ::testing::Values(
        Moment{"a waiter sent for the cake on slot 0",
               [](InvariantsTest& t) {
                 ASSERT_TRUE(t.manager->TakeFood());  // the free waiter, slot 0's cake, table A
                 ASSERT_EQ(t.waiter->state, State::Fetch);
               },
               ""},
        Moment{"the cake carried from the counter",
               [](InvariantsTest& t) {
                 ASSERT_TRUE(t.manager->TakeFood());
                 t.waiter->state = State::Carry;  // as it picks the cake up at the counter
                 t.slot0->UpdateState();
               },
               ""},
        Moment{"the cake flying to table A by hand",
               [](InvariantsTest& t) {
                 t.manager->RemoveTable(&t.tableA->gameObject());
                 t.tableA->Lock = true;
                 t.slot0->UpdateState();
                 GameStats::Of(t.world).served_by_hand++;
               },
               ""},
        Moment{"a cake flying to the display",
               [](InvariantsTest& t) {
                 GameStats::Of(t.world).cakes_started++;
                 GameStats::Of(t.world).cakes_sent++;
               },
               ""},
        Moment{"a coin lying on table B",
               [](InvariantsTest& t) {
                 t.tableB->Moneys.emplace_back(t.world.CreateObject("Coin"));
                 GameStats::Of(t.world).money_dropped++;
               },
               ""},
        Moment{"a pick-up whose coins are still flying", [](InvariantsTest& t) { GameStats::Of(t.world).money_paid = 0; },
               ""}),
    [](const ::testing::TestParamInfo<Moment>& info) { return TestName(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Broken, InvariantsMomentTest,
    ::testing::Values(
        Moment{"a waiter with a task left in Server_Spare",
               [](InvariantsTest& t) { t.waiter->state = State::GoClean; },
               "waiter Waiter has a task (state 6) but is still in Server_Spare"},
        Moment{"a free waiter missing from Server_Spare", [](InvariantsTest& t) { t.busy->state = State::Rest; },
               "waiter Sweeper has no task (state 5) but is not in Server_Spare"},
        Moment{"a waiter listed twice",
               [](InvariantsTest& t) { t.manager->AddServer(&t.waiter->gameObject()); },
               "waiter Waiter is 2 times in Server_Spare"},
        Moment{"a waiting table left out of Table_Empty",
               [](InvariantsTest& t) { t.manager->Table_Empty.clear(); },
               "table TableA has 1 seated, no cake sent and no cleaning due, but is not in Table_Empty"},
        Moment{"a table that needs cleaning kept in Table_Empty",
               [](InvariantsTest& t) { t.tableA->NeedClean = true; },
               "table TableA is in Table_Empty with 1 seated, NeedClean true"},
        Moment{"a cake on a table without its Lock",
               [](InvariantsTest& t) {
                 t.tableB->Customers.clear();
                 t.tableB->Lock = false;
               },
               "table TableB has a cake but no Lock"},
        Moment{"one cake on two slots", [](InvariantsTest& t) { t.slot1->Cake = t.slot0->Cake; },
               "cake Plate0 stands on two counter slots"},
        Moment{"a locked slot with no waiter on the way", [](InvariantsTest& t) { t.slot0->locked = true; },
               "counter slot Slot0 is locked but no waiter is fetching its cake Plate0"},
        Moment{"a cake lost on the way from the station", [](InvariantsTest& t) { GameStats::Of(t.world).cakes_started++; },
               "cakes: 3 started but 0 on stations + 2 sent = 2"},
        Moment{"a cake lost from the counter", [](InvariantsTest& t) { t.slot0->Cake = nullptr; },
               "cakes: 2 sent but 0 flying to the display + 0 on the counter + 0 spare + 0 carried + "
               "0 flying to a table + 1 on tables + 0 eaten = 1"},
        Moment{"a cake counted as landed twice", [](InvariantsTest& t) { GameStats::Of(t.world).cakes_displayed++; },
               "cakes: 2 sent but -1 flying to the display"},
        Moment{"a coin lost", [](InvariantsTest& t) { GameStats::Of(t.world).money_dropped++; },
               "money: 2 dropped but 1 collected + 0 lying on tables = 1"},
        Moment{"a pick-up paid twice", [](InvariantsTest& t) { GameStats::Of(t.world).money_paid++; },
               "money: 2 pick-ups paid but only 1 collected"}),
    [](const ::testing::TestParamInfo<Moment>& info) { return TestName(info.param.what); });

// A spare cake beside a free slot is the moment before the next dispatcher tick:
// excused for a tick or two, named when it lasts.
TEST(InvariantsSpareTest, ASpareCakeBesideAFreeSlotIsNamedOnlyWhenItOutlastsTheDispatcher) {
  platform::World world;
  ServerManger* manager = world.CreateObject("Service")->AddComponent<ServerManger>();
  manager->SetEnabled(false);  // no dispatcher: the spare cake stays where it is
  CakeAnchor* slot = world.CreateObject("Slot0")->AddComponent<CakeAnchor>();
  manager->Anchors.emplace_back(&slot->gameObject());
  manager->AddCake(world.CreateObject("CakeA"));
  manager->AddCake(world.CreateObject("CakeB"));  // no free slot: kept spare
  GameStats::Of(world).cakes_started = GameStats::Of(world).cakes_sent = GameStats::Of(world).cakes_displayed = 2;
  ASSERT_EQ(manager->spareCakes().size(), 1u);

  Invariants invariants;
  EXPECT_EQ(invariants.Check(world), "");
  EXPECT_FALSE(invariants.recheckSoon());

  slot->Cake = nullptr;  // the waiter took cake A away
  GameStats::Of(world).cakes_sent--;  // ... and it is no longer the check's concern
  GameStats::Of(world).cakes_started--;
  GameStats::Of(world).cakes_displayed--;
  EXPECT_EQ(invariants.Check(world), "");
  EXPECT_TRUE(invariants.recheckSoon());
  world.Frame(platform::Clock::kHeadlessFrameTime);
  EXPECT_EQ(invariants.Check(world), "") << "within the grace of a dispatcher tick";
  for (int i = 0; i < 6; ++i) world.Frame(platform::Clock::kHeadlessFrameTime);
  EXPECT_NE(invariants.Check(world).find("1 spare cakes have waited 0.12 s while counter slot Slot0 is free"),
            std::string::npos);
}

// A walker that cannot get where it is sent: quiet for 20 s of walking, named after.
TEST(InvariantsWalkerTest, AWalkerOnItsWayMoreThanTwentySecondsIsNamed) {
  platform::World world;
  ASSERT_TRUE(platform::NavMesh::Of(world).Build(platform::test::EmptyRoom()));
  SceneObject* walker = world.CreateObject("Slowcoach");
  walker->transform().SetPosition({0.0f, 0.0f, -15.0f});
  auto* agent = walker->AddComponent<platform::NavAgent>();
  agent->maxSpeed = 0.5f;  // 30 units to go: a minute's walk
  agent->SetDestination({0.0f, 0.0f, 15.0f});

  Invariants invariants;
  world.Advance(19.5f);
  EXPECT_EQ(invariants.Check(world), "");
  world.Advance(1.0f);
  const std::string line = invariants.Check(world);
  EXPECT_NE(line.find("walker Slowcoach has been on its way 20."), std::string::npos) << line;
  EXPECT_NE(line.find("bound for (0.00, 0.00, 15.00)"), std::string::npos) << line;
}

TEST(InvariantsBoundedTest, CountsMayRiseByATenthOrByTwoWhenSmallAndFallAnyWay) {
  struct Case {
    const char* what;
    size_t WorldCounts::*field;
    size_t reference, last;
    const char* line;  // "" when within bounds
  };
  const Case cases[] = {
      {"objects up by a tenth", &WorldCounts::objects, 1000, 1100, ""},
      {"objects up by more", &WorldCounts::objects, 1000, 1101,
       "objects in play: 1101 at the end against 1000 at the reference, more than 10 % above"},
      {"components up by more", &WorldCounts::components, 1000, 1101, "components in play: 1101 at the end"},
      {"components down by more: no growth", &WorldCounts::components, 1000, 899, ""},
      {"a few routines more", &WorldCounts::routines, 8, 10, ""},
      {"routines up by three", &WorldCounts::routines, 8, 11, "routines: 11 at the end against 8"},
      {"routines down by four, as at the end of 100 game hours", &WorldCounts::routines, 13, 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldCounts reference, last;
    reference.*c.field = c.reference;
    last.*c.field = c.last;
    const std::string line = Invariants::Bounded(reference, last);
    if (*c.line == '\0') {
      EXPECT_EQ(line, "");
    } else {
      EXPECT_NE(line.find(c.line), std::string::npos) << line;
    }
  }
  WorldCounts busy;
  busy.tweens = 500;
  busy.pooledInUse = 700;  // what is in use at one instant comes and goes: not compared
  EXPECT_EQ(Invariants::Bounded(WorldCounts{}, busy), "");
}

// A pool grown to a new high-water mark after the reference, with as much in use as
// then, leaks nothing: its new objects wait idle, and the objects and components in
// play are what they were. A busier instant, more of it in use, is within the objects
// in play's bounds; the same growth with the new objects still handed out is a leak.
TEST(InvariantsBoundedTest, APoolsHighWaterMarkMayRiseWhatIsInUseMayNot) {
  WorldCounts reference;
  reference.objects = 3000;
  reference.components = 9000;
  reference.icingPool = 1700;
  reference.icingInUse = 300;
  reference.idleObjects = 1400;
  reference.idleComponents = 2800;

  WorldCounts higherMark = reference;  // 800 more drops in the pool, all idle
  higherMark.icingPool += 800;
  higherMark.objects += 800;
  higherMark.components += 1600;
  higherMark.idleObjects += 800;
  higherMark.idleComponents += 1600;
  EXPECT_EQ(Invariants::Bounded(reference, higherMark), "");

  WorldCounts busier = reference;  // half as many drops again in use at this instant, a busy moment
  busier.icingInUse += 150;
  busier.idleObjects -= 150;
  busier.idleComponents -= 300;
  EXPECT_EQ(Invariants::Bounded(reference, busier), "") << "what is in use is counted in play, not bounded by itself";

  WorldCounts leaked = higherMark;  // ... all handed out and never given back
  leaked.icingInUse += 800;
  leaked.idleObjects -= 800;
  leaked.idleComponents -= 1600;
  const std::string line = Invariants::Bounded(reference, leaked);
  EXPECT_NE(line.find("objects in play: 2400 at the end against 1600"), std::string::npos) << line;
}

// The counts of a world: its pools' idle objects and their components are told
// apart from those in play, and what each pool has handed out is counted by pool.
TEST(InvariantsBoundedTest, TheWorldsCountsTellThePoolsIdleObjectsFromThoseInPlay) {
  platform::World world;
  ItemManager* items = world.CreateObject("ItemManager")->AddComponent<ItemManager>();
  world.Frame(platform::Clock::kHeadlessFrameTime);
  for (const auto& money : items->moneyPool()) money->AddComponent<platform::BoxCollider>();
  const WorldCounts before = WorldCounts::Of(world);
  EXPECT_EQ(before.icingInUse, 0u);
  EXPECT_EQ(before.moneyInUse, 0u);
  EXPECT_EQ(before.idleObjects, before.icingPool + before.moneyPool) << "one object per pooled item, all idle";
  EXPECT_EQ(before.objectsInPlay(), before.objects - before.icingPool - before.moneyPool);

  items->GetMoney()->SetActive(true);
  items->GetIcing()->SetActive(true);
  items->GetIcing()->SetActive(true);
  const WorldCounts after = WorldCounts::Of(world);
  EXPECT_EQ(after.moneyInUse, 1u);
  EXPECT_EQ(after.icingInUse, 2u);
  EXPECT_EQ(after.pooledInUse, 3u);
  EXPECT_EQ(after.objectsInPlay(), before.objectsInPlay() + 3);
  EXPECT_EQ(before.idleComponents, before.moneyPool);
  EXPECT_EQ(after.idleComponents, before.moneyPool - 1);
  EXPECT_EQ(after.componentsInPlay(), before.componentsInPlay() + 1) << "the money object's collider";
}

}  // namespace
}  // namespace soak
