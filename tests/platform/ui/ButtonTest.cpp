// A button clicks when a press that began on it is released on it.
#include "platform/ui/Button.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Two buttons side by side on the 540×960 screen: A at pixels 100..200, B at
// 300..400, both 430..530 high.
class ButtonTest : public testing::Test {
 protected:
  ButtonTest() {
    canvas = world.CreateObject("UI")->AddComponent<Canvas>();
    fader = canvas->gameObject().AddComponent<GroupFader>();
    a = AddButton("A", {150, 480}, &clicksA);
    b = AddButton("B", {350, 480}, &clicksB);
  }

  Button* AddButton(const char* name, glm::vec2 centre, int* counter) {
    SceneObject* o = world.CreateObject(name, &canvas->gameObject());
    o->AddComponent<UiRect>()->SetCanvasPosition(centre);
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    button->AddListener([counter] { ++*counter; });
    return button;
  }

  void Tap(glm::vec2 down, glm::vec2 up, int finger = ui::kMouseFinger) {
    ui::PointerDown(world, down, finger);
    ui::PointerUp(world, up, finger);
  }

  World world;
  Canvas* canvas = nullptr;
  GroupFader* fader = nullptr;
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;
};

const glm::vec2 kOnA(150, 480), kOnB(350, 480), kOnNothing(270, 800);

TEST_F(ButtonTest, ClicksOnlyOnPressAndReleaseOverItself) {
  struct Case {
    const char* name;
    glm::vec2 down, up;
    int a, b;
  };
  const Case cases[] = {
      {"press and release on A", kOnA, kOnA, 1, 0},
      {"release moved within A", kOnA, kOnA + glm::vec2(40, 40), 1, 0},
      {"press on A, release beside it", kOnA, kOnNothing, 0, 0},
      {"press beside it, release on A", kOnNothing, kOnA, 0, 0},
      {"press on A, release on B", kOnA, kOnB, 0, 0},
  };
  for (const Case& c : cases) {
    clicksA = clicksB = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(clicksA, c.a) << c.name;
    EXPECT_EQ(clicksB, c.b) << c.name;
  }
}

TEST_F(ButtonTest, NonInteractableButtonsIgnorePresses) {
  a->interactable = false;
  Tap(kOnA, kOnA);
  EXPECT_EQ(clicksA, 0);
  a->interactable = true;
  fader->interactable = false;
  Tap(kOnA, kOnA);
  EXPECT_EQ(clicksA, 0) << "the group above turns interaction off";
  fader->interactable = true;
  // Made non-interactable between press and release.
  ui::PointerDown(world, kOnA, ui::kMouseFinger);
  a->interactable = false;
  ui::PointerUp(world, kOnA, ui::kMouseFinger);
  EXPECT_EQ(clicksA, 0);
}

TEST_F(ButtonTest, EachFingerClicksWhatItPressed) {
  const int first = 0, second = 1;
  ui::PointerDown(world, kOnA, first);
  ui::PointerDown(world, kOnB, second);
  ui::PointerUp(world, kOnA, second);  // the second finger pressed B, not A
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  ui::PointerUp(world, kOnA, first);
  EXPECT_EQ(clicksA, 1);
  ui::PointerUp(world, kOnA, first);  // a release with no press
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, ChildImageTakesThePressAndAHandlerMayDestroyTheButton) {
  // A child image (an icon) under the button takes the press for it.
  SceneObject* icon = world.CreateObject("Icon", &a->gameObject());
  icon->AddComponent<UiRect>()->SetSizeDelta({20, 20});
  icon->AddComponent<Image>();
  a->AddListener([this] { world.Destroy(&a->gameObject()); });
  Tap(kOnA, kOnA);
  EXPECT_EQ(clicksA, 1);

  Ref<Button> gone(a);
  ui::PointerDown(world, kOnA, ui::kMouseFinger);
  world.Frame(0.02f);  // the button's object is destroyed at the end of the frame
  EXPECT_FALSE(gone);
  ui::PointerUp(world, kOnA, ui::kMouseFinger);
  EXPECT_EQ(clicksA, 1);
}

}  // namespace
}  // namespace platform
