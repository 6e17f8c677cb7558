// The level bar and its two level numbers follow the saved values.
#include "game/Progress.h"

#include "game/GameData.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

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
  struct Case {
    int level;
    float progress;
    float fill;
    const char* current;
    const char* next;
  };
  const Case cases[] = {
      {3, 0.25f, 0.25f, "4", "5"},
      {INT_MAX, 0.5f, 0.5f, "2147483648", "2147483649"},  // past the int range, not wrapped
      {-1, std::numeric_limits<float>::quiet_NaN(), 0, "1", "2"},
      {0, std::numeric_limits<float>::infinity(), 0, "1", "2"},
      {7, -0.5f, 0, "8", "9"},
  };
  world.Frame(1.0f / 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " progress " << c.progress);
    GameData::CurrLevel(c.level);
    GameData::Progress(c.progress);
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fill);
    EXPECT_EQ(current->text, c.current);
    EXPECT_EQ(next->text, c.next);
  }
}

// A bar filled beyond full (money collected while the bar was not shown) raises the
// level on the next frame it runs, and the bar starts empty.
TEST_F(ProgressTest, AnOverfullBarRisesAndShowsEmpty) {
  GameData::Progress(4.4f);
  world.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
  EXPECT_EQ(current->text, "2");
  EXPECT_EQ(next->text, "3");
}

}  // namespace
