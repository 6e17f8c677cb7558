// The hand cursor's pictures: the pressing hand while the button is held and for
// 0.1 s after, counted from the start of the last held frame; the idle hand otherwise.
#include "camera/HandUI.h"

#include "camera/OverlayFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace overlay_test {
namespace {

using platform::InputEvent;

class HandUITest : public OverlayFixture {
 protected:
  void SetUp() override { Build(); }
  bool Pressed() const { return pressed->activeSelf() && !idle->activeSelf(); }
  bool Idle() const { return idle->activeSelf() && !pressed->activeSelf(); }
};

TEST_F(HandUITest, StartsIdleWithTheTwoChildrenAsItsPictures) {
  Frame();
  EXPECT_EQ(handUI->hand0, idle);
  EXPECT_EQ(handUI->hand1, pressed);
  EXPECT_TRUE(Idle());
  EXPECT_FLOAT_EQ(handUI->mCurCountTime, -kFrame);
}

// One frame per step: whether the button is down in it, the frame's length, the picture.
struct Step {
  bool held;
  float dt;
  bool pressedShows;
};

TEST_F(HandUITest, ThePressingHandLingersOneTenthOfASecondAfterTheRelease) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a short click lingers 0.1 s from the start of its frame",
       {{true, 0.03f, true}, {false, 0.03f, true}, {false, 0.03f, true}, {false, 0.03f, false}}},
      {"held for many frames, then let go",
       {{true, 0.05f, true}, {true, 0.05f, true}, {true, 0.05f, true}, {false, 0.04f, true}, {false, 0.04f, false}}},
      {"a frame longer than the linger while held shows the idle hand",
       {{true, 0.15f, false}, {true, 0.03f, true}, {false, 0.15f, false}}},
  };
  for (const Case& c : cases) {
    Frame();  // starts it, idle
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      Push(s.held ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, {100, 100});
      Frame(s.dt);
      EXPECT_EQ(Pressed(), s.pressedShows) << c.name << ", frame " << i;
      EXPECT_NE(Pressed(), Idle()) << c.name << ": exactly one picture shows";
    }
    Push(InputEvent::Type::PointerUp, {100, 100});
    Frame(0.2f);
  }
}

TEST_F(HandUITest, TheCountFallsWithoutBoundAndThePressResetsIt) {
  Frame();
  for (int i = 0; i < 120; ++i) Frame(0.05f);
  EXPECT_NEAR(handUI->mCurCountTime, -kFrame - 6.0f, 1e-3f) << "two minutes' worth of idle frames keep counting down";
  EXPECT_TRUE(Idle());
  Push(InputEvent::Type::PointerDown, {10, 10});
  Frame(0.02f);
  EXPECT_FLOAT_EQ(handUI->mCurCountTime, HandUI::kPressedLinger - 0.02f);
  EXPECT_TRUE(Pressed());
}

}  // namespace
}  // namespace overlay_test
