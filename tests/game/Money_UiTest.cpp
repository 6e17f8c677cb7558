// The money counter shows the saved money, refreshed each fixed step.
#include "game/Money_Ui.h"

#include "game/GameData.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Money_UiTest : public ::testing::Test {
 protected:
  Money_UiTest() {
    platform::SceneObject* o = world.CreateObject("Money");
    label = world.CreateObject("Amount", o)->AddComponent<platform::Text>();
    counter = o->AddComponent<Money_Ui>();
    counter->text = label;
  }
  platform::World world;
  platform::Text* label = nullptr;
  Money_Ui* counter = nullptr;
};

TEST_F(Money_UiTest, ShowsTheSavedMoneyWithoutASign) {
  struct Case {
    float money;
    const char* shown;
  };
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1500, "1.5k"},
                        {12000, "12.0k"},
                        // what is not an amount of money shows none, never "nan", "inf" or a minus
                        {std::numeric_limits<float>::quiet_NaN(), "0"},
                        {std::numeric_limits<float>::infinity(), "0"},
                        {-std::numeric_limits<float>::infinity(), "0"},
                        {-5, "0"}};
  for (const Case& c : cases) {
    GameData::PlayerMoney(c.money);
    world.Advance(0.05f);
    EXPECT_EQ(label->text, c.shown) << c.money;
  }
}

TEST_F(Money_UiTest, TheFirstFrameShowsTheMoneyAlready) {
  GameData::PlayerMoney(250);
  world.Frame(0.001f);  // too short for a fixed step
  EXPECT_EQ(label->text, "250");
}

TEST_F(Money_UiTest, AnErasedStoreShowsZeroAtOnce) {
  GameData::PlayerMoney(420);
  world.Advance(0.05f);
  world.GetStore().DeleteAll();
  world.Advance(0.05f);
  EXPECT_EQ(label->text, "0");
}

}  // namespace
