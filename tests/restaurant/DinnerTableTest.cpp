// Dining tables: the floor they take, the seating passes, the meal clock shared by
// the seated customers, the end of a meal (money, leftovers, chairs askew), the
// cleaning, and the hand delivery of a selected counter cake on an arc.
#include <gtest/gtest.h>

#include "restaurant/DiningFixture.h"

#include "game/GameData.h"
#include "game/GameStats.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using diningtest::kFrame;
using gametest::ExpectNear;

constexpr glm::vec3 kTableAt{7.0f, 0.0f, 0.0f};

class DinnerTableTest : public diningtest::DiningFixture {
 protected:
  void SetUp() override {
    parts = MakeTable("Table0", kTableAt, 4);
    table = parts.table;
    world.Frame(kFrame);  // the table starts
  }

  // Something eatable on the table, as a waiter would hand it over: a plate with the cake below it.
  platform::SceneObject* PlateWithCake() {
    platform::SceneObject* plate = world.CreateObject("Plate");
    platform::SceneObject* cake = world.CreateObject("Cake", plate);
    cake->AddComponent<gametest::TestCake>()->MoneyIndex = kCakeMoneyIndex;
    return plate;
  }
  std::vector<platform::SceneObject*> Seat(int n) {
    std::vector<platform::SceneObject*> guests;
    for (int i = 0; i < n; ++i) {
      guests.push_back(Guest("Guest" + std::to_string(i)));
      table->AddCustomer(guests.back());
    }
    return guests;
  }
  // A meal that ends on the next fixed step.
  void QuickMeal() {
    Seat(1);
    table->Addcake(PlateWithCake());
    table->time = GameData::Time_Eat - 0.001f;
    for (int frame = 0; frame < 3 && !table->NeedClean; ++frame) world.Frame(kFrame);  // one fixed step
    ASSERT_TRUE(table->NeedClean);
  }
  static std::vector<std::string> Names(const DinnerTable::List& list) {
    std::vector<std::string> names;
    for (const auto& o : list) names.push_back(o ? o->name() : "(gone)");
    return names;
  }

  TableParts parts;
  DinnerTable* table = nullptr;
};

// ---- the floor -------------------------------------------------------------------------

// The table cuts its own footprint out of the floor (its box colliders, or a fallback
// size without any), not the whole region around it: the aisle beside it stays open.
TEST(DinnerTableFloorTest, StartCutsTheTablesFootprintOutOfTheFloorAndLeavesTheAisle) {
  struct Case {
    const char* what;
    bool collider;
    float probe;     // distance from the table's centre along x
    bool walkable;
  };
  // A 3-wide collider takes 1.5 + the walker's 0.4; the fallback 1.0 + 0.4.
  const Case cases[] = {
      {"collider: centre", true, 0.0f, false},   {"collider: inside the walker's reach", true, 1.7f, false},
      {"collider: the aisle", true, 2.5f, true}, {"fallback: centre", false, 0.0f, false},
      {"fallback: just outside", false, 1.7f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::World world;
    platform::NavBuildInput floor;
    floor.AddFloorRectangle({-10.0f, -10.0f}, {10.0f, 10.0f}, 0.0f);
    ASSERT_TRUE(platform::NavMesh::Of(world).Build(floor));
    platform::SceneObject* object = world.CreateObject("Table");
    if (c.collider) {
      platform::SceneObject* top = world.CreateObject("Top", object);
      top->transform().SetLocalPosition({0.0f, 0.9f, 0.0f});  // higher than a walker's step
      top->AddComponent<platform::BoxCollider>()->size = {3.0f, 0.1f, 3.0f};
    }
    object->AddComponent<DinnerTable>();
    const glm::vec3 probe(c.probe, 0.0f, 0.0f);
    ASSERT_TRUE(platform::NavMesh::Of(world).NearestPoint(probe).has_value());
    EXPECT_NEAR(glm::distance(*platform::NavMesh::Of(world).NearestPoint(probe), probe), 0.0f, 0.05f)
        << "walkable before the table starts";
    world.Frame(kFrame);
    const auto nearest = platform::NavMesh::Of(world).NearestPoint(probe);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(glm::distance(*nearest, probe) < 0.05f, c.walkable);
  }
}

// A room with only a queue of `places` and one table of `seats`, for the seating beat.
struct Room {
  ServerManger* server;
  DinnerTable* table;
};
Room BareRoom(platform::World& w, int places, int seats) {
  ServerManger* m = w.CreateObject("ServerManger")->AddComponent<ServerManger>();
  diningtest::OpenTheDoor(w, *m, places);
  platform::SceneObject* object = w.CreateObject("Table");
  auto* t = object->AddComponent<DinnerTable>();
  for (int i = 0; i < seats; ++i) t->Anchors_Custome.emplace_back(w.CreateObject("Seat", object));
  return {m, t};
}

// ---- seating -----------------------------------------------------------------------------

// From 2 s after its start a table asks the queue once a second, on a one-second beat,
// handing its seats out in order; an empty queue costs a beat but no seat; after the
// last seat it asks no more. A cleaning during a pass does not start a second pass.
TEST_F(DinnerTableTest, ATableAsksTheQueueOnceASecondUntilItsLastSeat) {
  struct Case {
    const char* what;
    float cleanAt;  // seconds after the start; < 0: no cleaning
  };
  for (const Case& c : {Case{"calling", -1.0f}, Case{"cleaned during the pass", 3.5f}}) {
    SCOPED_TRACE(c.what);
    platform::World w;
    // A fresh room for each case: the spawner and the table start together.
    const auto [m, t] = BareRoom(w, 8, 4);

    w.Frame(kFrame);
    const int64_t start = w.frameCount();
    std::vector<int64_t> handedOut;  // frames of each seat given, relative to the start
    std::vector<int> numbers;
    int last = 0;
    bool cleaned = false;
    while (w.frameCount() < start + 60 * 30) {
      w.Frame(kFrame);
      if (!cleaned && c.cleanAt >= 0.0f && w.frameCount() - start >= static_cast<int64_t>(c.cleanAt * 60)) {
        t->CleanUp();
        cleaned = true;
      }
      if (t->AddNumber != last) {
        if (t->AddNumber > last) handedOut.push_back(w.frameCount() - start);
        numbers.push_back(t->AddNumber);
        last = t->AddNumber;
      }
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 0})) << "four seats in order, then the pass ends";
    ASSERT_EQ(handedOut.size(), 4u);
    for (int64_t frame : handedOut) {
      EXPECT_GE(frame, 120) << "the first ask comes 2 s after the start";
      EXPECT_EQ((frame - 120) % 60, 0) << "asks fall on the one-second beat";
    }
    EXPECT_GT(handedOut.back(), 120 + 3 * 60) << "some asks found the queue empty (the spawner is slower)";
    EXPECT_EQ(GameStats::Current().customers_spawned - static_cast<int64_t>(m->customerWait().size()), 4)
        << "only four customers left the queue";
  }
}

// A pass that late arrivals have counted past the last seat takes nobody from the queue.
TEST_F(DinnerTableTest, APassCountedPastTheLastSeatTakesNobody) {
  platform::World w;
  const auto [m, t] = BareRoom(w, 3, 2);
  w.Frame(kFrame);
  t->NeedClean = true;  // waiting for the broom while three customers sit down
  for (int i = 0; i < 3; ++i) t->AddCustomer(w.CreateObject("Late"));
  EXPECT_EQ(t->AddNumber, 3);
  w.Advance(DinnerTable::kFirstCallDelay);
  const size_t queued = m->customerWait().size();
  ASSERT_GT(queued, 0u) << "someone waits to be taken";
  w.Advance(2.0f * kFrame);
  EXPECT_EQ(m->customerWait().size(), queued) << "no seat for them: nobody taken";
  EXPECT_EQ(t->AddNumber, 0);
}

TEST_F(DinnerTableTest, TheFirstCustomerToSitPutsTheTableInLineForACake) {
  Seat(1);
  EXPECT_EQ(Names(server->Table_Empty), std::vector<std::string>{"Table0"});
  Seat(2);
  EXPECT_EQ(server->Table_Empty.size(), 1u) << "once, for the first";
  EXPECT_EQ(table->Customers.size(), 3u);
  EXPECT_FALSE(table->HasPeople);
  table->AddCustomer(nullptr);
  EXPECT_EQ(table->Customers.size(), 3u);
}

// A customer who sits down while a cake is on the table eats at once.
TEST_F(DinnerTableTest, SeatedCustomersEatWhenTheCakeArrivesAndLateOnesAtOnce) {
  const auto guests = Seat(2);
  EXPECT_FALSE(AnimatorOf(guests[0])->GetBool("Eat"));
  platform::SceneObject* plate = PlateWithCake();
  table->Addcake(plate);
  EXPECT_EQ(table->Cake, plate);
  EXPECT_EQ(plate->transform().position(), table->Anchor_Cake->transform().position());
  for (const auto& flower : table->Flower) EXPECT_FALSE(flower->activeSelf());
  for (platform::SceneObject* guest : guests) EXPECT_TRUE(AnimatorOf(guest)->GetBool("Eat"));
  platform::SceneObject* late = Guest("Late");
  table->AddCustomer(late);
  EXPECT_EQ(AnimatorOf(late)->GetInteger("State"), 3);
  EXPECT_EQ(AnimatorOf(late)->GetFloat("Blend"), 0.0f);
  EXPECT_TRUE(AnimatorOf(late)->GetBool("Eat"));
  table->Addcake(nullptr);
  EXPECT_EQ(table->Cake, plate);
}

// ---- the meal ------------------------------------------------------------------------------

TEST_F(DinnerTableTest, TheMealLastsSixtySecondsSharedAmongTheSeated) {
  struct Case {
    int seated;
    float joinAt;    // a further customer sits down this long into the meal; < 0: nobody
    float expected;  // seconds of the meal
  };
  const Case cases[] = {{1, -1.0f, 60.0f}, {2, -1.0f, 30.0f}, {4, -1.0f, 15.0f}, {1, 20.0f, 40.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seated) + " seated, joining at " + std::to_string(c.joinAt));
    TableParts fresh = MakeTable("Fresh", {0.0f, 0.0f, 20.0f}, 4);
    DinnerTable* t = fresh.table;
    world.Frame(kFrame);
    for (int i = 0; i < c.seated; ++i) t->AddCustomer(Guest("Guest"));
    t->Addcake(PlateWithCake());
    const float began = world.time();
    bool joined = false;
    while (!t->NeedClean && world.time() - began < 100.0f) {
      world.Frame(kFrame);
      if (!joined && c.joinAt >= 0.0f && world.time() - began >= c.joinAt) {
        t->AddCustomer(Guest("Joiner"));
        joined = true;
      }
    }
    EXPECT_NEAR(world.time() - began, c.expected, 0.05f);
    EXPECT_TRUE(t->Customers.empty());
    EXPECT_EQ(t->time, 0.0f);
    world.Destroy(&t->gameObject());
    world.Frame(kFrame);
  }
}

// The end of a meal: the cake goes (its money index read first), leftovers show, the
// chairs are pushed askew, the table waits for the broom, the noise of the table that
// began eating last stops, and one money object lies on the Money marker.
TEST_F(DinnerTableTest, TheEndOfAMealLeavesMoneyLeftoversAndChairsAskew) {
  const int64_t meals = GameStats::Current().meals;
  Seat(2);
  platform::SceneObject* plate = PlateWithCake();
  platform::Ref<platform::SceneObject> cake(plate);
  table->Addcake(plate);
  world.Frame(kFrame);
  EXPECT_EQ(sounds->Last, &table->gameObject()) << "the newest meal";
  EXPECT_EQ(sounds->playedCount(SoundEffectControl::kEating), 1);
  std::vector<glm::vec3> chairsBefore;
  for (ChairScript* chair : parts.chairs) chairsBefore.push_back(chair->transform().localPosition());

  world.Advance(31.0f);
  ASSERT_TRUE(table->NeedClean);
  EXPECT_FALSE(cake) << "the eaten cake is gone";
  EXPECT_EQ(table->Cake, nullptr);
  EXPECT_EQ(table->Moneyindex, kCakeMoneyIndex);
  EXPECT_TRUE(table->Food_Left->activeSelf());
  EXPECT_EQ(Names(server->Table_NeedClean), std::vector<std::string>{"Table0"});
  EXPECT_EQ(sounds->Last, nullptr);
  EXPECT_EQ(GameStats::Current().meals, meals + 1);
  int moved = 0;
  for (size_t i = 0; i < parts.chairs.size(); ++i)
    moved += parts.chairs[i]->transform().localPosition() != chairsBefore[i];
  EXPECT_EQ(moved, 4) << "every chair pushed";
  ASSERT_EQ(table->Moneys.size(), 1u);
  EXPECT_TRUE(table->Moneys[0]->activeSelf());
  EXPECT_EQ(table->Moneys[0]->transform().position(), table->Money->transform().position());
}

// While earlier money lies uncollected, each new drop lands within 2 units of the
// marker in x and z, and on the table's top (the fixture's is 2 x 2 about the centre),
// 0.2 inside its edge; once it is all collected the next one lies on the marker again.
// (Scattered past the top, money hung in the air beside the table, and beside a table
// by the room's wall off the screen: nobody could pick it up, and it piled up there.)
TEST_F(DinnerTableTest, LaterMoneyScattersAroundTheMarkerOnTheTableTopUntilTheTableIsCollected) {
  const glm::vec3 marker = table->Money->transform().position();
  const int64_t dropped = GameStats::Current().money_dropped;
  constexpr int kMeals = 25;
  bool scattered = false;
  bool onTheEdge = false;
  for (int i = 0; i < kMeals; ++i) {
    QuickMeal();
    table->CleanUp();
  }
  ASSERT_EQ(table->Moneys.size(), static_cast<size_t>(kMeals));
  EXPECT_EQ(table->Moneys[0]->transform().position(), marker);
  for (size_t i = 1; i < table->Moneys.size(); ++i) {
    const glm::vec3 at = table->Moneys[i]->transform().position();
    EXPECT_EQ(at.y, marker.y);
    EXPECT_LE(std::hypot(at.x - marker.x, at.z - marker.z), DinnerTable::kMoneyScatter + 1e-4f);
    EXPECT_LE(std::abs(at.x - kTableAt.x), 1.0f - DinnerTable::kMoneyInset + 1e-4f) << "coin " << i;
    EXPECT_LE(std::abs(at.z - kTableAt.z), 1.0f - DinnerTable::kMoneyInset + 1e-4f) << "coin " << i;
    scattered = scattered || at != marker;
    onTheEdge = onTheEdge || std::abs(at.x - kTableAt.x) > 1.0f - DinnerTable::kMoneyInset - 1e-4f ||
                std::abs(at.z - kTableAt.z) > 1.0f - DinnerTable::kMoneyInset - 1e-4f;
  }
  EXPECT_TRUE(scattered);
  EXPECT_TRUE(onTheEdge) << "a scatter of 2 about a marker 0.5 from the centre reaches past a top 1 wide";
  EXPECT_EQ(GameStats::Current().money_dropped, dropped + kMeals);

  const DinnerTable::List all = table->Moneys;
  table->RemoveMoney(nullptr);
  table->RemoveMoney(all[3].get());
  table->RemoveMoney(all[3].get());  // already forgotten
  EXPECT_EQ(table->Moneys.size(), static_cast<size_t>(kMeals - 1));
  for (const auto& money : all) {
    table->RemoveMoney(money.get());
    money->SetActive(false);  // back to the pool, as a pick-up leaves it
  }
  EXPECT_TRUE(table->Moneys.empty());
  QuickMeal();
  EXPECT_EQ(table->Moneys.back()->transform().position(), marker);
}

// ---- cleaning --------------------------------------------------------------------------------

// Customers who sat down while the table waited for the broom count in AddNumber and
// put the table in line for a cake as soon as it is clean; otherwise it waits for its
// next first customer. Either way the table is tidy and the chairs stand exactly as before.
TEST_F(DinnerTableTest, CleaningTidiesUpAndPutsATableWithLateArrivalsInLineAtOnce) {
  for (int late : {0, 1, 2}) {
    SCOPED_TRACE(std::to_string(late) + " late arrivals");
    std::vector<glm::vec3> positions, angles;
    for (ChairScript* chair : parts.chairs) {
      positions.push_back(chair->transform().localPosition());
      angles.push_back(chair->transform().eulerAngles());
    }
    QuickMeal();
    server->Table_Empty.clear();  // its cake came: out of line
    table->AddNumber = 0;
    for (int i = 0; i < late; ++i) table->AddCustomer(Guest("Late"));
    EXPECT_EQ(table->HasPeople, late > 0);
    EXPECT_EQ(table->AddNumber, late);
    EXPECT_TRUE(server->Table_Empty.empty()) << "no cake for a dirty table";

    table->CleanUp();
    EXPECT_FALSE(table->NeedClean);
    EXPECT_FALSE(table->Lock);
    EXPECT_FALSE(table->HasPeople);
    EXPECT_FALSE(table->Food_Left->activeSelf());
    EXPECT_EQ(server->Table_Empty.size(), late > 0 ? 1u : 0u);
    for (size_t i = 0; i < parts.chairs.size(); ++i) {
      EXPECT_EQ(parts.chairs[i]->transform().localPosition(), positions[i]);
      ExpectNear(parts.chairs[i]->transform().eulerAngles(), angles[i], 1e-3f, "chair " + std::to_string(i));
    }
    table->Customers.clear();
    server->Table_Empty.clear();
  }
}

TEST_F(DinnerTableTest, EveryCleaningAddsACakeToTheKitchensLineUp) {
  MakeManager(0, {PlateTemplate("Kind", 0)});
  world.Frame(kFrame);
  const size_t before = manager->Cake_WaitMade.size() + manager->Cake_Spare.size();
  QuickMeal();
  table->CleanUp();
  EXPECT_EQ(manager->Cake_WaitMade.size() + manager->Cake_Spare.size(), before + 1);
}

// ---- chairs ------------------------------------------------------------------------------------

TEST_F(DinnerTableTest, AChairIsPushedWithinHalfAUnitAndTurnedMinusFifteenToFourteenDegrees) {
  ChairScript* chair = parts.chairs[1];
  const glm::vec3 home = chair->Beginpos;
  const glm::vec3 facing = chair->BeginAngle;
  EXPECT_EQ(home, chair->transform().localPosition());
  int lowest = 0, highest = 0;
  for (int i = 0; i < 600; ++i) {
    chair->UpSet();
    const glm::vec3 offset = chair->transform().localPosition() - home;
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_LE(std::hypot(offset.x, offset.z), ChairScript::kUpsetReach + 1e-5f);
    float turn = chair->transform().eulerAngles().y - facing.y;
    turn -= 360.0f * std::round(turn / 360.0f);
    EXPECT_NEAR(turn, std::round(turn), 1e-3f) << "whole degrees";
    lowest = std::min(lowest, static_cast<int>(std::round(turn)));
    highest = std::max(highest, static_cast<int>(std::round(turn)));
    chair->Return();
    EXPECT_EQ(chair->transform().localPosition(), home);
    ExpectNear(chair->transform().eulerAngles(), facing, 1e-3f);
  }
  EXPECT_EQ(lowest, ChairScript::kUpsetMinTurn);
  EXPECT_EQ(highest, ChairScript::kUpsetMaxTurn);
}

// ---- hand delivery ---------------------------------------------------------------------------

class HandDeliveryTest : public DinnerTableTest {
 protected:
  void SetUp() override {
    guide = MakeGuide();
    DinnerTableTest::SetUp();
    plate = ServeToCounter();
    world.Frame(kFrame);
  }
  Guide* guide = nullptr;
  platform::SceneObject* plate = nullptr;
};

// The selected cake shrinks to 0.7 and flies on an upward half circle in 1 s onto the cake
// spot; its slot is free at once; the tutorial's hand-delivery step ends.
TEST_F(HandDeliveryTest, TheSelectedCakeFliesOnAnArcOntoTheTableAndItsSlotFreesAtOnce) {
  Seat(2);
  GameData::GuideStep(3);
  Tap(slots[0]->gameObject());
  ASSERT_EQ(GameData::GuideStep(), 4);
  ASSERT_EQ(server->CurrCake, &slots[0]->gameObject());
  const int64_t byHand = GameStats::Current().served_by_hand;
  const glm::vec3 from = plate->transform().position();
  const glm::vec3 to = table->Anchor_Cake->transform().position();

  Tap(table->gameObject());
  EXPECT_EQ(slots[0]->Cake, nullptr) << "free for the next cake";
  EXPECT_EQ(server->CurrCake, nullptr);
  EXPECT_FALSE(Outlined(plate));
  EXPECT_TRUE(table->Lock);
  EXPECT_TRUE(server->Table_Empty.empty());
  EXPECT_EQ(plate->transform().localScale(), glm::vec3(DinnerTable::kHandScale));
  EXPECT_EQ(GameStats::Current().served_by_hand, byHand + 1);
  EXPECT_FALSE(guide->AllImage[3]->activeSelf()) << "the hint to tap a table is gone";
  EXPECT_EQ(table->Cake, nullptr) << "still in the air";

  float highest = plate->transform().position().y;
  for (int frame = 0; frame < 60 && !table->Cake; ++frame) {
    world.Frame(kFrame);
    highest = std::max(highest, plate->transform().position().y);
  }
  EXPECT_EQ(table->Cake, plate);
  ExpectNear(plate->transform().position(), to, 1e-4f);
  const float radius = 0.5f * glm::distance(from, to);
  EXPECT_NEAR(highest, 0.5f * (from.y + to.y) + radius, 0.1f * radius) << "the arc's top";
  for (const auto& flower : table->Flower) EXPECT_FALSE(flower->activeSelf());

  world.Advance(Guide::kStep6Delay);
  EXPECT_EQ(GameData::GuideStep(), 5);
}

TEST_F(HandDeliveryTest, ATapThatCannotBeServedChangesNothing) {
  struct Case {
    const char* what;
    int seated;
    bool cake, lock, select, claim, waiterTook;
  };
  const Case cases[] = {
      {"nobody seated", 0, false, false, true, false, false},
      {"a cake on the table", 1, true, false, true, false, false},
      {"a cake on its way", 1, false, true, true, false, false},
      {"nothing selected", 1, false, false, false, false, false},
      {"the selected cake claimed by a waiter", 1, false, false, true, true, false},
      {"the waiter took the selected cake", 1, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableParts fresh = MakeTable("Other", {9.0f, 0.0f, 0.0f}, 2);
    DinnerTable* t = fresh.table;
    world.Frame(kFrame);
    for (int i = 0; i < c.seated; ++i) t->AddCustomer(Guest("Guest"));
    platform::SceneObject* onTable = c.cake ? PlateWithCake() : nullptr;
    if (onTable) t->Addcake(onTable);
    t->Lock = c.lock;
    if (!slots[0]->Cake) ServeToCounter();
    platform::SceneObject* waiting = slots[0]->Cake.get();
    if (c.select) Tap(slots[0]->gameObject());
    slots[0]->locked = c.claim;
    if (c.waiterTook) slots[0]->UpdateState();
    const size_t line = server->Table_Empty.size();
    const int64_t byHand = GameStats::Current().served_by_hand;

    Tap(t->gameObject());
    world.Advance(1.5f);
    EXPECT_EQ(t->Cake.get(), onTable);
    EXPECT_EQ(t->Lock, c.lock);
    EXPECT_EQ(server->Table_Empty.size(), line);
    EXPECT_EQ(GameStats::Current().served_by_hand, byHand);
    if (!c.waiterTook) {
      EXPECT_EQ(slots[0]->Cake.get(), waiting) << "the counter cake stays";
    }
    EXPECT_EQ(waiting->transform().localScale(), glm::vec3(1.0f));

    // Put the counter back as it was for the next case.
    if (server->CurrCake) Tap(slots[0]->gameObject());
    server->CurrCake = nullptr;
    if (slots[0]->Cake) {
      slots[0]->Cake->transform().SetPosition(SlotPos(0));
      slots[0]->Cake->GetComponent<platform::Outline>()->SetEnabled(false);
    }
    slots[0]->locked = false;
    server->Table_Empty.clear();
    world.Destroy(&t->gameObject());
    world.Frame(kFrame);
  }
}

// A cake destroyed in the air, or a table switched off under it, is let go quietly;
// further taps on the table do nothing and nothing breaks.
TEST_F(HandDeliveryTest, ACakeLostInFlightIsIgnoredQuietly) {
  struct Case {
    const char* what;
    bool destroyCake;
  };
  for (const Case c : {Case{"the cake destroyed", true}, Case{"the table switched off", false}}) {
    SCOPED_TRACE(c.what);
    if (!slots[0]->Cake) ServeToCounter();
    platform::Ref<platform::SceneObject> flying = slots[0]->Cake;
    table->Customers.clear();
    table->Lock = false;
    table->Cake = nullptr;
    Seat(1);
    Tap(slots[0]->gameObject());
    Tap(table->gameObject());
    ASSERT_TRUE(table->Lock);
    world.Advance(0.3f);
    if (c.destroyCake) {
      world.Destroy(flying.get());
    } else {
      table->gameObject().SetActive(false);
    }
    world.Advance(0.1f);
    Tap(table->gameObject());  // mid-flight
    world.Advance(1.5f);
    Tap(table->gameObject());
    EXPECT_EQ(table->Cake, nullptr);
    if (!c.destroyCake) {
      EXPECT_TRUE(flying);
      table->gameObject().SetActive(true);
      world.Frame(kFrame);
      EXPECT_EQ(table->Cake, nullptr) << "the landing was let go";
    }
  }
}

// ---- the arc ---------------------------------------------------------------------------------

TEST(DinnerTablePathTest, GetPathIsAnUpwardHalfCircleEndingOnTheTarget) {
  struct Case {
    const char* what;
    glm::vec3 start, target;
  };
  const Case cases[] = {
      {"level", {-4.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.0f}},
      {"level, along z", {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -5.0f}},
      {"downhill", {0.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 2.0f}},
      {"straight down", {1.0f, 5.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto points = DinnerTable::GetPath(c.start, c.target);
    const glm::vec3 centre = 0.5f * (c.start + c.target);
    const float radius = glm::distance(c.start, centre);
    for (const glm::vec3& p : points) {
      EXPECT_NEAR(glm::distance(p, centre), radius, 1e-4f * (1.0f + radius));
      EXPECT_GT(glm::distance(p, c.start), 1e-3f) << "the start is not among the points";
    }
    ExpectNear(points[17], c.target, 1e-5f, "point 18");
    if (c.start.y == c.target.y) ExpectNear(points[8], centre + glm::vec3(0.0f, radius, 0.0f), 1e-4f, "point 9 on top");
    for (size_t k = 1; k < points.size(); ++k)
      EXPECT_NEAR(glm::distance(points[k], points[k - 1]), 2.0f * radius * std::sin(glm::radians(5.0f)), 1e-3f)
          << "10 degrees apart";
  }
  for (const glm::vec3& p : DinnerTable::GetPath({2.0f, 1.0f, 3.0f}, {2.0f, 1.0f, 3.0f}))
    EXPECT_EQ(p, glm::vec3(2.0f, 1.0f, 3.0f)) << "start on the target: every point on it";
}

TEST_F(DinnerTableTest, TheDumpShowsTheSeatedTheCakeTheFlagsTheClockAndTheMoney) {
  Seat(2);
  table->Addcake(PlateWithCake());
  world.Advance(1.0f);
  nlohmann::json out;
  table->DumpState(out);
  EXPECT_EQ(out["Customers"], (nlohmann::json{"Guest0", "Guest1"}));
  EXPECT_EQ(out["Cake"], "Plate");
  EXPECT_EQ(out["state"], static_cast<int>(DinnerTable::State::Eating));
  EXPECT_EQ(out["Lock"], false);
  EXPECT_EQ(out["NeedClean"], false);
  EXPECT_EQ(out["HasPeople"], false);
  EXPECT_EQ(out["AddNumber"], 0);
  EXPECT_NEAR(out["time"].get<float>(), 2.0f, 0.05f) << "two customers, one second";
  EXPECT_TRUE(out["Moneys"].empty());
}

}  // namespace
