// Counter slots: a tap selects a slot's cake (it rises and is outlined, the one
// selected before sinks back), claimed or empty slots ignore taps; a slot that
// lets go of its cake is emptied, unclaimed, and drops the player's selection
// only when it was this slot.
// A counter slot let go of its cake: emptied, unclaimed, and the player's
// selection dropped only when it was this slot.
#include <gtest/gtest.h>

#include "game/GameData.h"
#include "restaurant/CakeAnchor.h"
#include "restaurant/DiningFixture.h"
#include "restaurant/ServerManger.h"

#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <functional>
#include <string>

namespace {

TEST(CakeAnchorTest, UpdateStateEmptiesTheSlotAndDropsOnlyItsOwnSelection) {
  struct Case {
    const char* what;
    int selected;  // slot index of CurrCake, -1 for none
  };
  const Case cases[] = {{"this slot selected", 0}, {"another slot selected", 1}, {"nothing selected", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::World world;
    ServerManger* manager = world.CreateObject("ServerManger")->AddComponent<ServerManger>();
    CakeAnchor* slots[2];
    platform::SceneObject* cakes[2];
    for (int i = 0; i < 2; ++i) {
      slots[i] = world.CreateObject("Slot" + std::to_string(i))->AddComponent<CakeAnchor>();
      cakes[i] = world.CreateObject("Plate" + std::to_string(i));
      cakes[i]->AddComponent<platform::Outline>();  // on: the player selected it
      slots[i]->Cake = cakes[i];
      slots[i]->locked = true;
    }
    if (c.selected >= 0) manager->CurrCake = &slots[c.selected]->gameObject();

    slots[0]->UpdateState();
    EXPECT_EQ(slots[0]->Cake, nullptr);
    EXPECT_FALSE(slots[0]->locked);
    EXPECT_TRUE(cakes[0]->activeSelf()) << "the cake itself is left to whoever took it";
    EXPECT_EQ(cakes[0]->GetComponent<platform::Outline>()->enabled(), c.selected != 0);
    const platform::SceneObject* stillSelected = c.selected == 1 ? &slots[1]->gameObject() : nullptr;
    EXPECT_EQ(manager->CurrCake.get(), stillSelected);
    EXPECT_EQ(slots[1]->Cake, cakes[1]);
    EXPECT_TRUE(slots[1]->locked);
  }
}

}  // namespace

namespace {

using diningtest::DiningFixture;
using diningtest::kFrame;

class CounterSelectionTest : public DiningFixture {
 protected:
  void SetUp() override {
    guide = MakeGuide();
    for (int i = 0; i < kSlots; ++i) plates.push_back(ServeToCounter());
    world.Frame(kFrame);
  }
  static float Raised(const platform::SceneObject* plate, int slot) {
    return plate->transform().position().y - SlotPos(slot).y;
  }

  Guide* guide = nullptr;
  std::vector<platform::SceneObject*> plates;
};

// Tapping A then B: A sinks back and loses its outline, B rises 0.6 and is outlined;
// tapping the selected cake again leaves it as it is.
TEST_F(CounterSelectionTest, ATapSelectsTheCakeAndTheOneSelectedBeforeSinksBack) {
  Tap(slots[0]->gameObject());
  EXPECT_FLOAT_EQ(Raised(plates[0], 0), CakeAnchor::kSelectRaise);
  EXPECT_TRUE(Outlined(plates[0]));
  EXPECT_EQ(server->CurrCake, &slots[0]->gameObject());

  Tap(slots[2]->gameObject());
  EXPECT_FLOAT_EQ(Raised(plates[0], 0), 0.0f);
  EXPECT_FALSE(Outlined(plates[0]));
  EXPECT_FLOAT_EQ(Raised(plates[2], 2), CakeAnchor::kSelectRaise);
  EXPECT_TRUE(Outlined(plates[2]));
  EXPECT_EQ(server->CurrCake, &slots[2]->gameObject());

  Tap(slots[2]->gameObject());
  EXPECT_NEAR(Raised(plates[2], 2), CakeAnchor::kSelectRaise, 1e-5f) << "lowered and raised again";
  EXPECT_TRUE(Outlined(plates[2]));
  EXPECT_FLOAT_EQ(Raised(plates[1], 1), 0.0f) << "never touched";
}

TEST_F(CounterSelectionTest, TapsThatDoNotApplyLeaveTheSelectionAsItWas) {
  struct Case {
    const char* what;
    std::function<std::function<void()>()> arrange;  // returns its undo
  };
  const Case cases[] = {
      {"a waiter was sent for the cake",
       [this] {
         slots[1]->locked = true;
         return std::function<void()>([this] { slots[1]->locked = false; });
       }},
      {"an on-screen control covers it",
       [this] {
         platform::SceneObject* cover = MakeScreenCover();
         return std::function<void()>([this, cover] {
           world.Destroy(cover->parent());
           world.Frame(kFrame);
         });
       }},
      {"the slot holds no cake",  // last: the cake does not come back
       [this] {
         slots[1]->UpdateState();
         return std::function<void()>([] {});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tap(slots[0]->gameObject());
    ASSERT_EQ(server->CurrCake, &slots[0]->gameObject());
    const std::function<void()> undo = c.arrange();
    Tap(slots[1]->gameObject());
    EXPECT_EQ(server->CurrCake, &slots[0]->gameObject());
    EXPECT_FLOAT_EQ(Raised(plates[0], 0), CakeAnchor::kSelectRaise);
    EXPECT_TRUE(Outlined(plates[0]));
    EXPECT_FLOAT_EQ(Raised(plates[1], 1), 0.0f);
    EXPECT_FALSE(Outlined(plates[1]));
    undo();
    Tap(slots[0]->gameObject());  // the same cake again: it stays raised
  }
  Tap(slots[2]->gameObject());
  EXPECT_EQ(server->CurrCake, &slots[2]->gameObject()) << "taps reach the counter again once the cover is gone";
}

TEST_F(CounterSelectionTest, SelectingACakeAdvancesTheTutorialOnlyFromStepThree) {
  struct Case {
    int step, after;
    bool hintShown;
  };
  const Case cases[] = {{3, 4, true}, {2, 2, false}, {4, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("GuideStep " + std::to_string(c.step));
    for (const auto& hint : guide->AllImage) hint->SetActive(false);
    GameData::GuideStep(c.step);
    Tap(slots[c.step % kSlots]->gameObject());
    EXPECT_EQ(GameData::GuideStep(), c.after);
    EXPECT_EQ(guide->AllImage[3]->activeSelf(), c.hintShown) << "the hint to tap a table";
  }
}

}  // namespace
