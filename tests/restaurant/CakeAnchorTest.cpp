// A counter slot let go of its cake: emptied, unclaimed, and the player's
// selection dropped only when it was this slot.
#include <gtest/gtest.h>

#include "restaurant/CakeAnchor.h"
#include "restaurant/ServerManger.h"

#include "platform/render/Outline.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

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
