// The service manager's side of a finished cake: a plate copy on the first free
// counter slot, or a hidden spare that the dispatcher moves to the first slot
// that frees; one manager per world.
#include <gtest/gtest.h>

#include "game/GameData.h"
#include "game/GameStats.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/DiningFixture.h"
#include "restaurant/DinnerTable.h"
#include "restaurant/ServerManger.h"

#include "platform/nav/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Tests count in frames of this length, 1/60 s, so times such as 0.3 s fall on a whole number of
// frames.
constexpr float kFrame = platform::Clock::kHeadlessFrameTime;
constexpr int kSlots = 3;

// Sets up a counter of three slots and a manager to serve it. No frame is run here, so a test that
// runs none calls the manager's methods directly, without the dispatcher or spawner changing the
// lists in between.
class ServerMangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterTemplate("CounterPlate", [](platform::World& w) {
      platform::SceneObject* plate = w.CreateObject("CounterPlate");
      // The template has no Outline, so a plate that shows one later got it from the manager.
      plate->AddComponent<platform::MeshRenderer>();
      return plate;
    });
    platform::World::Build build(world);
    platform::SceneObject* counter = world.CreateObject("Counter");
    for (int i = 0; i < kSlots; ++i) {
      platform::SceneObject* slot = world.CreateObject("Slot" + std::to_string(i), counter);
      slot->transform().SetPosition(SlotPos(i));
      slots.push_back(slot->AddComponent<CakeAnchor>());
    }
    manager = world.CreateObject("ServerManger")->AddComponent<ServerManger>();
    manager->CakePlate = platform::Template{"CounterPlate"};
    // Anchors follows the slot index, which is why the first free slot is the one with the lowest
    // number.
    for (CakeAnchor* s : slots) manager->Anchors.emplace_back(&s->gameObject());
  }

  // Slots 0, 1 and 2 stand at x = 0, 2 and 4, so a plate's position tells which slot it was put
  // on.
  static glm::vec3 SlotPos(int i) { return {2.0f * static_cast<float>(i), 1.0f, 10.0f}; }

  platform::SceneObject* Cake(const std::string& name) {
    platform::SceneObject* cake = world.CreateObject(name);
    // Starts away from the counter, so the later position checks hold only if the manager has
    // moved the cake.
    cake->transform().SetPosition({-7.0f, 3.0f, 0.0f});
    return cake;
  }

  // A cake standing on slot `i` as the manager would place it.
  platform::SceneObject* CakeOn(int i) {
    // Fills the slot directly instead of through AddCake, so neither the spare list nor the
    // statistics change.
    platform::SceneObject* plate = world.CreateObject("Plate" + std::to_string(i));
    plate->AddComponent<platform::Outline>()->SetEnabled(false);
    slots[static_cast<size_t>(i)]->Cake = plate;
    return plate;
  }
  // A table that has seated customers and waits for a cake (or for cleaning).
  DinnerTable* Table(const std::string& name) {
    platform::SceneObject* object = world.CreateObject(name);
    auto* table = object->AddComponent<DinnerTable>();
    table->Cleanpos = world.CreateObject(name + "Clean", object);
    return table;
  }
  // A bare object is enough, since the tests follow waiters through the manager's lists and not
  // through their walking.
  platform::SceneObject* Waiter(const std::string& name) { return world.CreateObject(name); }

  // Keeps the list's order, which the tests compare as a queue. An entry whose object was
  // destroyed is shown as "(gone)" instead of being dereferenced.
  static std::vector<std::string> Names(const ServerManger::List& list) {
    std::vector<std::string> names;
    for (const auto& o : list) names.push_back(o ? o->name() : "(gone)");
    return names;
  }

  // Customers appear at street point 1 and queue at `places` places along x.
  void GiveStreetAndQueue(int places) { diningtest::OpenTheDoor(world, *manager, places, QueuePos); }
  // Place 0 is at x = -10 and place 2 at x = -12, so a destination identifies a place in the
  // queue.
  static glm::vec3 QueuePos(int i) { return {-10.0f - static_cast<float>(i), 0.0f, 0.0f}; }
  // Runs frames until the queue holds `n` customers (the spawner is random; a long wait is a failure).
  void RunUntilQueued(size_t n) {
    // The bound is 36000 frames, or 600 s of game time, so a spawner that never succeeds ends in a
    // failed check and not in an endless loop.
    for (int frame = 0; frame < 60 * 600 && manager->customerWait().size() < n; ++frame) world.Frame(kFrame);
    ASSERT_EQ(manager->customerWait().size(), n);
  }
  static platform::NavAgent* Agent(const platform::Ref<platform::SceneObject>& customer) {
    return customer->GetComponent<platform::NavAgent>();
  }

  platform::World world;
  ServerManger* manager = nullptr;
  std::vector<CakeAnchor*> slots;
};

// The cake on the lowest unclaimed slot goes with the waiter free longest to the table
// waiting longest; one delivery per call, and nothing without all three.
TEST_F(ServerMangerTest, TakeFoodPairsTheFirstUnclaimedCakeTheFirstWaiterAndTheFirstTable) {
  // Slot 1 stays empty, so the second delivery has to pass over both a claimed slot and an empty
  // one.
  platform::SceneObject* cake0 = CakeOn(0);
  CakeOn(2);
  DinnerTable* head = Table("Head");
  DinnerTable* next = Table("Next");
  manager->AddServer(Waiter("A"));
  manager->AddServer(Waiter("B"));
  manager->Addtable(&head->gameObject());

  ASSERT_TRUE(manager->TakeFood());
  // `locked` is the claim on the cake: it keeps a second waiter from being sent for a cake that is
  // still on its slot.
  EXPECT_TRUE(slots[0]->locked);
  EXPECT_EQ(slots[0]->Cake, cake0) << "the slot keeps its cake until the waiter picks it up";
  EXPECT_FALSE(slots[2]->locked);
  EXPECT_TRUE(head->Lock);
  EXPECT_TRUE(manager->Table_Empty.empty());
  EXPECT_EQ(Names(manager->serverSpare()), std::vector<std::string>{"B"});

  EXPECT_FALSE(manager->TakeFood()) << "no table waits: B stays free";
  EXPECT_EQ(Names(manager->serverSpare()), std::vector<std::string>{"B"});

  manager->Addtable(&next->gameObject());
  ASSERT_TRUE(manager->TakeFood());
  EXPECT_TRUE(slots[2]->locked) << "slot 0 is claimed: the next cake is on slot 2";
  EXPECT_TRUE(next->Lock);
  EXPECT_TRUE(manager->serverSpare().empty());

  // Both cakes are claimed and both waiters are out, so the third table has to stay listed.
  manager->Addtable(&Table("Third")->gameObject());
  EXPECT_FALSE(manager->TakeFood()) << "no unclaimed cake and no waiter";
  EXPECT_EQ(manager->Table_Empty.size(), 1u);
}

TEST_F(ServerMangerTest, TakeFoodWithoutACakeAWaiterOrATableChangesNothing) {
  struct Case {
    const char* what;
    bool cake, waiter, table;
  };
  const Case cases[] = {{"no cake", false, true, true}, {"no waiter", true, false, true}, {"no table", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds a world of its own, since a world keeps a single manager and the fixture's
    // world already has one.
    platform::World fresh;
    auto* m = fresh.CreateObject("ServerManger")->AddComponent<ServerManger>();
    auto* slot = fresh.CreateObject("Slot")->AddComponent<CakeAnchor>();
    m->Anchors.emplace_back(&slot->gameObject());
    if (c.cake) slot->Cake = fresh.CreateObject("Plate");
    if (c.waiter) m->AddServer(fresh.CreateObject("Waiter"));
    DinnerTable* table = fresh.CreateObject("Table")->AddComponent<DinnerTable>();
    if (c.table) m->Addtable(&table->gameObject());
    EXPECT_FALSE(m->TakeFood());
    EXPECT_FALSE(slot->locked);
    EXPECT_FALSE(table->Lock);
    // What was put in must still be there: a failed call may not take a waiter or table off its
    // list before it finds that something else is missing.
    EXPECT_EQ(m->serverSpare().size(), c.waiter ? 1u : 0u);
    EXPECT_EQ(m->Table_Empty.size(), c.table ? 1u : 0u);
  }
}

// One free waiter, a table waiting for a cake and a table waiting for the broom: the
// dispatcher serves first; the cleaning waits for the next waiter to come free.
TEST_F(ServerMangerTest, WithOneFreeWaiterTheDeliveryGoesBeforeTheCleaning) {
  CakeOn(0);
  DinnerTable* hungry = Table("Hungry");
  DinnerTable* dirty = Table("Dirty");
  manager->Addtable(&hungry->gameObject());
  manager->AddTable_Needclean(&dirty->gameObject());
  manager->AddServer(Waiter("Only"));
  // The first frame starts the dispatcher; the half second after it gives it time to act on the
  // lists by itself.
  world.Frame(kFrame);
  world.Advance(0.5f);
  EXPECT_TRUE(slots[0]->locked);
  EXPECT_TRUE(hungry->Lock);
  EXPECT_EQ(Names(manager->Table_NeedClean), std::vector<std::string>{"Dirty"});

  // The hungry table is already served, so the sweep is the one job left for this waiter.
  manager->AddServer(Waiter("Second"));
  world.Advance(0.1f);
  EXPECT_TRUE(manager->Table_NeedClean.empty()) << "the next free waiter sweeps";
  EXPECT_TRUE(manager->serverSpare().empty());
  EXPECT_FALSE(dirty->Lock) << "cleaning sends no cake";
}

// Each call takes the front entry of both lists, so the pairs are A with Old, then B with New.
TEST_F(ServerMangerTest, CleanTableSendsTheFirstWaiterToTheOldestDirtyTable) {
  manager->AddServer(Waiter("A"));
  manager->AddServer(Waiter("B"));
  manager->AddTable_Needclean(&Table("Old")->gameObject());
  manager->AddTable_Needclean(&Table("New")->gameObject());
  manager->CleanTable();
  EXPECT_EQ(Names(manager->serverSpare()), std::vector<std::string>{"B"});
  EXPECT_EQ(Names(manager->Table_NeedClean), std::vector<std::string>{"New"});
  // The second call empties both lists, and the third must cope with that.
  manager->CleanTable();
  manager->CleanTable();  // nobody left to send
  EXPECT_TRUE(manager->serverSpare().empty());
  EXPECT_TRUE(manager->Table_NeedClean.empty());
}

// A waiter or table removed from the scene while listed is passed over, not handed a task.
TEST_F(ServerMangerTest, AWaiterOrTableGoneFromTheSceneIsSkipped) {
  // The gone waiter and the gone table are listed ahead of the live ones, so TakeFood meets them
  // first.
  CakeOn(0);
  platform::SceneObject* gone = Waiter("Gone");
  manager->AddServer(gone);
  manager->AddServer(Waiter("Here"));
  DinnerTable* goneTable = Table("GoneTable");
  DinnerTable* table = Table("Table");
  manager->Addtable(&goneTable->gameObject());
  manager->Addtable(&table->gameObject());
  world.Destroy(gone);
  world.Destroy(&goneTable->gameObject());
  // Lets the destruction finish, after which the lists hold empty Refs.
  world.Frame(kFrame);
  ASSERT_TRUE(manager->TakeFood());
  EXPECT_TRUE(table->Lock);
  // Both lists end empty: the dead entries are dropped along with the pair that was sent.
  EXPECT_TRUE(manager->serverSpare().empty());
  EXPECT_TRUE(manager->Table_Empty.empty());
}

TEST_F(ServerMangerTest, AddCustomerOnAnEmptyQueueGivesNoneAndMovesNobody) {
  // No frame follows, so the spawner has had no chance to add anyone.
  GiveStreetAndQueue(3);
  EXPECT_EQ(manager->AddCustomer(), nullptr);
  EXPECT_TRUE(manager->customerWait().empty());
}

// The head leaves for a table: the second steps up to place 0 at once, the third to
// place 1 0.3 s later, each walking again.
TEST_F(ServerMangerTest, TheQueueMovesUpOnePlaceEveryThreeTenthsOfASecond) {
  GiveStreetAndQueue(3);
  world.Frame(kFrame);
  RunUntilQueued(3);
  // A copy, because AddCustomer shifts the live queue while the checks go on following the same
  // three customers.
  const ServerManger::List before = manager->customerWait();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Agent(before[static_cast<size_t>(i)])->destination(), QueuePos(i)) << "a newcomer joins the back";
    // Stopping the agents by hand makes a later `canMove` of true proof that the manager set them
    // walking.
    Agent(before[static_cast<size_t>(i)])->canMove = false;
  }

  // The head is returned and taken off the queue in the same call, so the list is already shifted
  // on the next line although the third customer has not walked yet.
  EXPECT_EQ(manager->AddCustomer(), before[0].get());
  ASSERT_EQ(manager->customerWait()[0], before[1]);
  EXPECT_EQ(Agent(before[1])->destination(), QueuePos(0));
  EXPECT_TRUE(Agent(before[1])->canMove);
  EXPECT_EQ(Agent(before[2])->destination(), QueuePos(2)) << "the third waits its turn";
  EXPECT_FALSE(Agent(before[2])->canMove);

  // Stops two frames short of the 0.3 s gap, where the third must still be waiting. The two frames
  // after that reach the mark.
  world.Advance(ServerManger::kQueueMoveGap - 2 * kFrame);
  EXPECT_EQ(Agent(before[2])->destination(), QueuePos(2));
  world.Advance(2 * kFrame);
  EXPECT_EQ(Agent(before[2])->destination(), QueuePos(1));
  EXPECT_TRUE(Agent(before[2])->canMove);
}

// Customers appear at street point 1; a wave makes one attempt per table in use, 0.3 s
// apart, then pauses 1.5 s; about six attempts in ten succeed.
TEST_F(ServerMangerTest, TheSpawnerAttemptsOncePerTableEveryThreeTenthsThenPauses) {
  struct Case {
    int tables;
  };
  for (const Case c : {Case{1}, Case{3}}) {
    SCOPED_TRACE(std::to_string(c.tables) + " tables");
    platform::World w;
    // Set before the manager is made, as the number of tables decides how many attempts a wave
    // has.
    GameData::UnlockTableNumber(c.tables);
    ServerManger* m = w.CreateObject("ServerManger")->AddComponent<ServerManger>();
    // 120 waves of three attempts make about 360 customers at the most, well under 1000 places.
    diningtest::OpenTheDoor(w, *m, 1000);  // a queue that never fills, so every attempt draws

    constexpr int kGap = 18;    // 0.3 s in frames of 1/60 s
    constexpr int kPause = 90;  // 1.5 s
    // One table gives 18 + 90 = 108 frames per wave, three tables give 54 + 90 = 144.
    const int wave = c.tables * kGap + kPause;
    constexpr int kWaves = 120;
    // The spawner starts in this frame, so `first` is phase 0 of the wave grid. A customer made
    // right here is already counted in `seen`.
    w.Frame(kFrame);
    const int64_t first = w.frameCount();
    size_t seen = m->customerWait().size();
    int offGrid = 0;
    while (w.frameCount() < first + static_cast<int64_t>(kWaves) * wave) {
      if (m->customerWait().size() != seen) {
        // Attempts lie 18 frames apart, so the queue may grow by no more than one between two
        // frames.
        ASSERT_EQ(m->customerWait().size(), seen + 1) << "one customer per attempt";
        const int phase = static_cast<int>((w.frameCount() - first) % wave);
        // With three tables the allowed phases are 0, 18 and 36. Phase 54 is a multiple of 18 too,
        // but 54 / 18 = 3 is not below 3, so it belongs to the pause.
        offGrid += !(phase % kGap == 0 && phase / kGap < c.tables);
        const platform::SceneObject* made = m->customerWait().back().get();
        EXPECT_EQ(made->transform().position(), m->CreatPos[1]->transform().position());
        EXPECT_EQ(made->transform().rotation(), m->CreatPos[1]->transform().rotation());
        EXPECT_EQ(made->parent(), nullptr);
        seen = m->customerWait().size();
      }
      w.Frame(kFrame);
    }
    // Read again because the loop's last frame may have added a customer after the check inside
    // it.
    seen = m->customerWait().size();
    EXPECT_EQ(offGrid, 0) << "every customer appears on an attempt of its wave";
    const double share = static_cast<double>(seen) / (kWaves * c.tables);
    // The spawner is random, so a band is accepted: 0.52 to 0.68, which for one table's 120
    // attempts means 63 to 81 customers.
    EXPECT_NEAR(share, 0.6, 0.08);
    EXPECT_EQ(GameStats::Current().customers_spawned, static_cast<int64_t>(seen));
  }
}

// With the queue full no customer is made, but the waves keep their pace: the first
// customer after a place frees still appears on an attempt of the wave grid.
TEST_F(ServerMangerTest, AFullQueueMakesNobodyButKeepsThePace) {
  GiveStreetAndQueue(2);
  world.Frame(kFrame);
  const int64_t first = world.frameCount();
  RunUntilQueued(2);
  // About eleven waves of 1.8 s pass while the queue is full.
  world.Advance(20.0f);
  EXPECT_EQ(manager->customerWait().size(), 2u);
  const int64_t spawned = GameStats::Current().customers_spawned;
  // The statistic counts customers made, not attempts, so the waves spent on a full queue leave it
  // at 2.
  EXPECT_EQ(spawned, 2);

  world.Advance(0.5f);  // off the grid
  // Takes the head away and so frees one place, at a moment between two attempts.
  manager->AddCustomer();
  constexpr int kWave = 18 + 90;  // one table: an attempt, 0.3 s, then 1.5 s
  while (manager->customerWait().size() < 2 && world.frameCount() < first + 60 * 600) world.Frame(kFrame);
  ASSERT_EQ(manager->customerWait().size(), 2u);
  // A spawner that paused while the queue was full, or restarted when the place came free, would
  // be out of step with `first` and leave a remainder.
  EXPECT_EQ((world.frameCount() - first) % kWave, 0);
}

TEST_F(ServerMangerTest, RandomPointsComeFromTheirListsAndRestPointsScatterWithinTheRadius) {
  GiveStreetAndQueue(1);
  // Small against the 10 units between the two rest spots, so their circles cannot overlap.
  manager->Radius = 1.5f;
  for (int i = 0; i < 2; ++i) {
    platform::SceneObject* rest = world.CreateObject("Rest" + std::to_string(i));
    rest->transform().SetPosition({30.0f + 10.0f * static_cast<float>(i), 0.5f, 0.0f});
    manager->SeverRestpos.emplace_back(rest);
    platform::SceneObject* visit = world.CreateObject("Visit" + std::to_string(i));
    visit->transform().SetPosition({0.0f, 0.0f, 50.0f + static_cast<float>(i)});
    manager->AllVisitPos.emplace_back(visit);
  }
  int nearFirst = 0, entry0 = 0, visit0 = 0;
  constexpr int kDraws = 400;
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec3 rest = manager->GetRestPos();
    // Scattered points lie at x 28.5 to 31.5 or 38.5 to 41.5, so 35 separates the two spots
    // cleanly.
    const glm::vec3 spot = rest.x < 35.0f ? glm::vec3(30.0f, 0.5f, 0.0f) : glm::vec3(40.0f, 0.5f, 0.0f);
    nearFirst += rest.x < 35.0f;
    EXPECT_EQ(rest.y, spot.y) << "level with the spot";
    // The scatter is measured on the ground plane; the small addition allows for float rounding at
    // the rim.
    EXPECT_LE(std::hypot(rest.x - spot.x, rest.z - spot.z), manager->Radius + 1e-4f);
    const glm::vec3 begin = manager->GetBeginpos();
    // Entry points are compared exactly, since they are returned without any scatter.
    EXPECT_TRUE(begin == manager->CreatPos[0]->transform().position() ||
                begin == manager->CreatPos[1]->transform().position());
    entry0 += begin == manager->CreatPos[0]->transform().position();
    const glm::vec3 visit = manager->GetVisitPos();
    EXPECT_TRUE(visit.z == 50.0f || visit.z == 51.0f);
    visit0 += visit.z == 50.0f;
  }
  // Of 400 draws each first entry should get 200, give or take 50. A pick that never reached one
  // end of a list would give 0 or 400.
  for (int count : {nearFirst, entry0, visit0}) EXPECT_NEAR(count, kDraws / 2, kDraws / 8) << "both ends drawn alike";
}

TEST(ServerMangerOnDemandTest, ABareManagerRunsWithEmptyListsWithoutHarm) {
  platform::World world;
  // No manager was placed in this world, so the call makes one with none of its lists filled.
  ServerManger* bare = ServerManger::Insetance();
  world.Advance(5.0f);  // dispatcher and spawner run on nothing
  EXPECT_EQ(bare->AddCustomer(), nullptr);
  EXPECT_FALSE(bare->TakeFood());
  bare->CleanTable();
  bare->CloseOutline();
  // With no points to draw from, the manager's own position is the answer.
  EXPECT_EQ(bare->GetBeginpos(), bare->transform().position());
  EXPECT_EQ(bare->GetVisitPos(), bare->transform().position());
  // Just the height is compared, because a rest point may still be scattered sideways around the
  // manager.
  EXPECT_EQ(bare->GetRestPos().y, bare->transform().position().y);
  EXPECT_TRUE(bare->customerWait().empty());
}

TEST_F(ServerMangerTest, CloseOutlineSwitchesTheSelectedCakesOutlineOffAndKeepsTheSelection) {
  manager->CloseOutline();  // nothing selected: nothing happens
  platform::SceneObject* plate = CakeOn(1);
  plate->GetComponent<platform::Outline>()->SetEnabled(true);
  // The selection names the slot's object, not the plate, so CloseOutline has to go through the
  // slot to reach the cake standing on it.
  manager->CurrCake = &slots[1]->gameObject();
  manager->CloseOutline();
  EXPECT_FALSE(plate->GetComponent<platform::Outline>()->enabled());
  EXPECT_EQ(manager->CurrCake, &slots[1]->gameObject());
}

TEST_F(ServerMangerTest, ACakeStandsOnAPlateCopyOnTheFirstFreeSlot) {
  // The last case shows that a slot counts as free when it has no cake, whatever `locked` says:
  // slot 1 is locked but empty and still takes the cake.
  struct Case {
    std::vector<bool> full;  // slots holding a cake already
    bool lockedEmpty;        // a slot without a cake still says locked
    int expected;            // slot that takes the cake
  };
  const Case cases[] = {{{false, false, false}, false, 0},
                        {{true, false, false}, false, 1},
                        {{true, true, false}, false, 2},
                        {{true, false, true}, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("expected slot " + std::to_string(c.expected));
    // Sets both fields on every slot, which also clears what the case before left behind.
    for (int i = 0; i < kSlots; ++i) {
      slots[static_cast<size_t>(i)]->Cake = c.full[static_cast<size_t>(i)] ? world.CreateObject("Other") : nullptr;
      slots[static_cast<size_t>(i)]->locked = c.lockedEmpty && !c.full[static_cast<size_t>(i)];
    }
    // The count runs on through the cases, so each one compares against its own starting value.
    const int64_t before = GameStats::Current().cakes_on_counter;
    platform::SceneObject* cake = Cake("Cake");
    manager->AddCake(cake);

    CakeAnchor* slot = slots[static_cast<size_t>(c.expected)];
    ASSERT_NE(slot->Cake, nullptr);
    platform::SceneObject* plate = slot->Cake.get();
    EXPECT_EQ(plate->name(), "CounterPlate");
    // The plate is a child of the manager and not of the slot, so its place on the counter comes
    // from its position alone.
    EXPECT_EQ(plate->parent(), &manager->gameObject());
    EXPECT_EQ(cake->parent(), plate);
    EXPECT_EQ(cake->transform().localPosition(), ServerManger::kCakeOnPlate);
    EXPECT_EQ(plate->transform().position(), SlotPos(c.expected));
    EXPECT_FALSE(slot->locked) << "placing a cake always clears the claim";
    ASSERT_NE(plate->GetComponent<platform::Outline>(), nullptr);
    EXPECT_FALSE(plate->GetComponent<platform::Outline>()->enabled()) << "outlined only when selected";
    EXPECT_TRUE(manager->spareCakes().empty());
    EXPECT_EQ(GameStats::Current().cakes_on_counter, before + 1);
  }
}

TEST_F(ServerMangerTest, WithEverySlotFullTheCakeWaitsHiddenAndTakesTheFirstSlotThatFrees) {
  // Three cakes fill the three slots straight from AddCake, without the dispatcher.
  for (int i = 0; i < kSlots; ++i) manager->AddCake(Cake("Cake" + std::to_string(i)));
  platform::SceneObject* late = Cake("Late");
  platform::SceneObject* later = Cake("Later");
  manager->AddCake(late);
  manager->AddCake(later);
  ASSERT_EQ(manager->spareCakes().size(), 2u);
  // A spare is a plate copy with the cake already on it. Hiding the plate hides the cake with it.
  platform::SceneObject* spare = manager->spareCakes()[0].get();
  EXPECT_EQ(late->parent(), spare);
  EXPECT_FALSE(spare->activeSelf());

  world.Frame(kFrame);  // the dispatcher starts
  world.Advance(0.1f);
  EXPECT_EQ(manager->spareCakes().size(), 2u) << "nothing frees, nothing moves";

  slots[1]->locked = true;  // a waiter picks the cake on slot 1 up
  // UpdateState empties the slot, which is what makes it free for the next cake.
  slots[1]->UpdateState();
  // One full period plus a frame is sure to contain a tick, wherever in its period the dispatcher
  // stands now.
  world.Advance(ServerManger::kDispatchPeriod + kFrame);  // the next tick
  // The very object that was waiting is moved and shown; no second plate is made for it.
  ASSERT_EQ(slots[1]->Cake, spare) << "the oldest spare goes first";
  EXPECT_TRUE(spare->activeSelf());
  EXPECT_EQ(spare->transform().position(), SlotPos(1));
  EXPECT_FALSE(slots[1]->locked);
  ASSERT_EQ(manager->spareCakes().size(), 1u);
  EXPECT_EQ(later->parent(), manager->spareCakes()[0].get());
}

TEST_F(ServerMangerTest, UpdateCakeMovesOneSparePerCall) {
  // Five cakes for three slots leave two spares.
  for (int i = 0; i < kSlots + 2; ++i) manager->AddCake(Cake("Cake" + std::to_string(i)));
  slots[0]->UpdateState();
  slots[2]->UpdateState();
  manager->UpdateCake();
  EXPECT_NE(slots[0]->Cake, nullptr);
  // Two slots are free, yet one call fills just the lower one. The dispatcher's ticks therefore
  // bring spares out one by one.
  EXPECT_EQ(slots[2]->Cake, nullptr);
  manager->UpdateCake();
  EXPECT_NE(slots[2]->Cake, nullptr);
  EXPECT_TRUE(manager->spareCakes().empty());
  manager->UpdateCake();  // nothing left: nothing happens
}

TEST_F(ServerMangerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstKeepsServing) {
  // Lets the first manager start before the second appears.
  world.Frame(kFrame);
  platform::Ref<platform::SceneObject> second(world.CreateObject("SecondServer"));
  auto* copy = second->AddComponent<ServerManger>();
  // Gives the copy working slots, so it would be able to serve if it were kept.
  copy->Anchors = manager->Anchors;
  // Holds even before the frame that removes the second object, so callers never get the copy in
  // between.
  EXPECT_EQ(ServerManger::Insetance(), manager);
  world.Frame(kFrame);
  // The whole object goes, not just its manager component.
  EXPECT_FALSE(second);
  ServerManger::Insetance()->AddCake(Cake("Cake"));
  EXPECT_NE(slots[0]->Cake, nullptr);
}

TEST(ServerMangerOnDemandTest, InsetanceMakesABareManagerThatKeepsCakesSpare) {
  platform::World world;
  // The first call makes the manager and the later ones must return the same one, or cakes would
  // be spread over several spare lists.
  ServerManger* made = ServerManger::Insetance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ServerManger::Insetance(), made);
  platform::SceneObject* cake = world.CreateObject("Cake");
  made->AddCake(cake);
  ASSERT_EQ(made->spareCakes().size(), 1u) << "no slots: kept, not lost";
  EXPECT_EQ(cake->parent(), made->spareCakes()[0].get());
}

TEST_F(ServerMangerTest, DumpListsTheFiveListsAndTheSelection) {
  // One cake more than there are slots, so exactly one ends up spare.
  for (int i = 0; i < kSlots + 1; ++i) manager->AddCake(Cake("Cake" + std::to_string(i)));
  // Put on the list directly, as the dump needs a name and no working table.
  manager->Table_Empty.emplace_back(world.CreateObject("Table0"));
  manager->CurrCake = &slots[0]->gameObject();
  nlohmann::json out;
  manager->DumpState(out);
  EXPECT_EQ(out["SpareCakes"]["count"], 1);
  EXPECT_EQ(out["Table_Empty"]["names"][0], "Table0");
  EXPECT_EQ(out["Customer_Wait"]["count"], 0);
  EXPECT_EQ(out["Server_Spare"]["count"], 0);
  EXPECT_EQ(out["Table_NeedClean"]["count"], 0);
  // The selection is written as its path in the scene, parent first, and not as a bare name.
  EXPECT_EQ(out["CurrCake"], "Counter/Slot0");
}

}  // namespace
