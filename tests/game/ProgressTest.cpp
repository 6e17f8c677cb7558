// The level bar and its two level numbers follow the saved values.
#include "game/Progress.h"

#include "game/GameData.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    platform::SceneObject* o = world.CreateObject("Level");
    slider = o->AddComponent<platform::Slider>();
    fill = world.CreateObject("Fill", o)->AddComponent<platform::Image>();
    slider->SetFillImage(fill);
    auto* progress = o->AddComponent<Progress>();
    progress->slider = slider;
    progress->currlevel = current = world.CreateObject("Current", o)->AddComponent<platform::Text>();
    progress->nextlevel = next = world.CreateObject("Next", o)->AddComponent<platform::Text>();
  }
  platform::World world;
  platform::Slider* slider = nullptr;
  platform::Image* fill = nullptr;
  platform::Text* current = nullptr;
  platform::Text* next = nullptr;
};

TEST_F(ProgressTest, ANewGameShowsAnEmptyBarAndLevelsOneAndTwo) {
  world.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  EXPECT_EQ(current->text, "1");
  EXPECT_EQ(next->text, "2");
}

TEST_F(ProgressTest, FollowsTheSavedLevelAndProgressEveryFrame) {
  world.Frame(1.0f / 60);
  GameData::CurrLevel(3);
  GameData::Progress(0.25f);
  world.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  EXPECT_EQ(current->text, "4");
  EXPECT_EQ(next->text, "5");
}

// A bar filled beyond full (money collected before the level rises) shows full.
TEST_F(ProgressTest, AnOverfullBarShowsFull) {
  GameData::Progress(4.4f);
  world.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
}

}  // namespace
