// The service manager's side of a finished cake: a plate copy on the first free
// counter slot, or a hidden spare that the dispatcher moves to the first slot
// that frees; one manager per world.
#include <gtest/gtest.h>

#include "game/GameStats.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/ServerManger.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = platform::Clock::kHeadlessFrameTime;
constexpr int kSlots = 3;

class ServerMangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterTemplate("CounterPlate", [](platform::World& w) {
      platform::SceneObject* plate = w.CreateObject("CounterPlate");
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
    for (CakeAnchor* s : slots) manager->Anchors.emplace_back(&s->gameObject());
  }

  static glm::vec3 SlotPos(int i) { return {2.0f * static_cast<float>(i), 1.0f, 10.0f}; }

  platform::SceneObject* Cake(const std::string& name) {
    platform::SceneObject* cake = world.CreateObject(name);
    cake->transform().SetPosition({-7.0f, 3.0f, 0.0f});
    return cake;
  }

  platform::World world;
  ServerManger* manager = nullptr;
  std::vector<CakeAnchor*> slots;
};

TEST_F(ServerMangerTest, ACakeStandsOnAPlateCopyOnTheFirstFreeSlot) {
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
    for (int i = 0; i < kSlots; ++i) {
      slots[static_cast<size_t>(i)]->Cake = c.full[static_cast<size_t>(i)] ? world.CreateObject("Other") : nullptr;
      slots[static_cast<size_t>(i)]->locked = c.lockedEmpty && !c.full[static_cast<size_t>(i)];
    }
    const int64_t before = GameStats::Current().cakes_on_counter;
    platform::SceneObject* cake = Cake("Cake");
    manager->AddCake(cake);

    CakeAnchor* slot = slots[static_cast<size_t>(c.expected)];
    ASSERT_NE(slot->Cake, nullptr);
    platform::SceneObject* plate = slot->Cake.get();
    EXPECT_EQ(plate->name(), "CounterPlate");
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
  for (int i = 0; i < kSlots; ++i) manager->AddCake(Cake("Cake" + std::to_string(i)));
  platform::SceneObject* late = Cake("Late");
  platform::SceneObject* later = Cake("Later");
  manager->AddCake(late);
  manager->AddCake(later);
  ASSERT_EQ(manager->spareCakes().size(), 2u);
  platform::SceneObject* spare = manager->spareCakes()[0].get();
  EXPECT_EQ(late->parent(), spare);
  EXPECT_FALSE(spare->activeSelf());

  world.Frame(kFrame);  // the dispatcher starts
  world.Advance(0.1f);
  EXPECT_EQ(manager->spareCakes().size(), 2u) << "nothing frees, nothing moves";

  slots[1]->locked = true;  // a waiter picks the cake on slot 1 up
  slots[1]->UpdateState();
  world.Advance(ServerManger::kDispatchPeriod + kFrame);  // the next tick
  ASSERT_EQ(slots[1]->Cake, spare) << "the oldest spare goes first";
  EXPECT_TRUE(spare->activeSelf());
  EXPECT_EQ(spare->transform().position(), SlotPos(1));
  EXPECT_FALSE(slots[1]->locked);
  ASSERT_EQ(manager->spareCakes().size(), 1u);
  EXPECT_EQ(later->parent(), manager->spareCakes()[0].get());
}

TEST_F(ServerMangerTest, UpdateCakeMovesOneSparePerCall) {
  for (int i = 0; i < kSlots + 2; ++i) manager->AddCake(Cake("Cake" + std::to_string(i)));
  slots[0]->UpdateState();
  slots[2]->UpdateState();
  manager->UpdateCake();
  EXPECT_NE(slots[0]->Cake, nullptr);
  EXPECT_EQ(slots[2]->Cake, nullptr);
  manager->UpdateCake();
  EXPECT_NE(slots[2]->Cake, nullptr);
  EXPECT_TRUE(manager->spareCakes().empty());
  manager->UpdateCake();  // nothing left: nothing happens
}

TEST_F(ServerMangerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstKeepsServing) {
  world.Frame(kFrame);
  platform::Ref<platform::SceneObject> second(world.CreateObject("SecondServer"));
  auto* copy = second->AddComponent<ServerManger>();
  copy->Anchors = manager->Anchors;
  EXPECT_EQ(ServerManger::Insetance(), manager);
  world.Frame(kFrame);
  EXPECT_FALSE(second);
  ServerManger::Insetance()->AddCake(Cake("Cake"));
  EXPECT_NE(slots[0]->Cake, nullptr);
}

TEST(ServerMangerOnDemandTest, InsetanceMakesABareManagerThatKeepsCakesSpare) {
  platform::World world;
  ServerManger* made = ServerManger::Insetance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(ServerManger::Insetance(), made);
  platform::SceneObject* cake = world.CreateObject("Cake");
  made->AddCake(cake);
  ASSERT_EQ(made->spareCakes().size(), 1u) << "no slots: kept, not lost";
  EXPECT_EQ(cake->parent(), made->spareCakes()[0].get());
}

TEST_F(ServerMangerTest, DumpListsTheFiveListsAndTheSelection) {
  for (int i = 0; i < kSlots + 1; ++i) manager->AddCake(Cake("Cake" + std::to_string(i)));
  manager->Table_Empty.emplace_back(world.CreateObject("Table0"));
  manager->CurrCake = &slots[0]->gameObject();
  nlohmann::json out;
  manager->DumpState(out);
  EXPECT_EQ(out["SpareCakes"]["count"], 1);
  EXPECT_EQ(out["Table_Empty"]["names"][0], "Table0");
  EXPECT_EQ(out["Customer_Wait"]["count"], 0);
  EXPECT_EQ(out["Server_Spare"]["count"], 0);
  EXPECT_EQ(out["Table_NeedClean"]["count"], 0);
  EXPECT_EQ(out["CurrCake"], "Counter/Slot0");
}

}  // namespace
