// A slider shows its value, clamped to its range, as the fill of its image, and a
// finger drags it: a press sets the value under it, a held press follows.
#include "platform/ui/Slider.h"

#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

namespace platform {
namespace {

TEST(SliderTest, ValueIsClampedAndShownByTheFill) {
  struct Case {
    float min, max, set;
    float value, fill;
  };
  const Case cases[] = {
      {0, 1, 0.25f, 0.25f, 0.25f}, {0, 1, 1.7f, 1.0f, 1.0f},  // progress beyond a full bar shows full
      {0, 1, -1.0f, 0.0f, 0.0f},   {10, 20, 15, 15, 0.5f},    {5, 5, 7, 5, 0.0f},  // empty range
      {5, 2, 4, 5, 0.0f},  // max below min is taken as min
  };
  for (const Case& c : cases) {
    World world;
    SceneObject* bar = world.CreateObject("Bar");
    auto* slider = bar->AddComponent<Slider>();
    auto* fill = world.CreateObject("Fill", bar)->AddComponent<Image>();
    slider->SetFillImage(fill);
    slider->SetRange(c.min, c.max);
    slider->SetValue(c.set);
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] set " << c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fill);
    EXPECT_EQ(fill->type, Image::Type::Filled);
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A 0..100 whole-number slider on the reference screen: its track (the fill's
// rectangle) covers pixels 170..370 across, 470..490 down, inside a 200×40 strip
// that takes the press; a knob rides on the track.
struct DragFixture {
  DragFixture() {
    SceneObject* canvas = world.CreateObject("UI");
    canvas->AddComponent<Canvas>();
    SceneObject* strip = world.CreateObject("Volume", canvas);
    strip->AddComponent<UiRect>()->SetSizeDelta({200, 40});
    strip->AddComponent<Image>();
    SceneObject* track = world.CreateObject("Fill", strip);
    track->AddComponent<UiRect>()->SetSizeDelta({200, 20});
    auto* fill = track->AddComponent<Image>();
    fill->raycastTarget = false;
    SceneObject* along = world.CreateObject("Along", strip);
    along->AddComponent<UiRect>()->SetSizeDelta({200, 40});
    knob = world.CreateObject("Knob", along)->AddComponent<UiRect>();
    knob->SetSizeDelta({30, 30});
    slider = strip->AddComponent<Slider>();
    slider->wholeNumbers = true;
    slider->SetRange(0, 100);
    slider->SetFillImage(fill);
    slider->SetHandleRect(knob);
    slider->onValueChanged.push_back([this](float v) { changes.push_back(v); });
  }
  void Press(glm::vec2 pixel) { ui::PointerDown(world, pixel, ui::kMouseFinger); }

  World world;
  Slider* slider = nullptr;
  UiRect* knob = nullptr;
  std::vector<float> changes;
};

TEST(SliderDragTest, APressSetsTheValueUnderTheFingerAlongTheTrack) {
  struct Case {
    float x, y;  // pixels
    float value;
  };
  const Case cases[] = {
      {170, 480, 0}, {270, 480, 50}, {370, 480, 100}, {220.4f, 480, 25},  // rounded to whole numbers
      {270, 462, 50},                                                      // above the track, on the strip
      {172, 480, 1},
  };
  for (const Case& c : cases) {
    DragFixture f;
    f.slider->SetValueWithoutNotify(40);
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    f.Press({c.x, c.y});
    EXPECT_FLOAT_EQ(f.slider->value(), c.value);
    EXPECT_FLOAT_EQ(f.slider->fillImage()->fillAmount, c.value / 100);
    EXPECT_FLOAT_EQ(f.knob->anchorMin().x, c.value / 100) << "the knob sits at the fill's end";
  }
}

TEST(SliderDragTest, AHeldPressFollowsTheFingerClampedToTheRangeUntilReleased) {
  DragFixture f;
  f.Press({270, 480});
  const float path[] = {300, 300, 420, 100, 240};  // past either end of the track, and a pause
  const float seen[] = {65, 65, 100, 0, 35};
  for (size_t i = 0; i < std::size(path); ++i) {
    ui::PointerHeld(f.world, {path[i], 480}, ui::kMouseFinger);
    EXPECT_FLOAT_EQ(f.slider->value(), seen[i]) << "step " << i;
  }
  ui::PointerUp(f.world, {250, 600}, ui::kMouseFinger);  // let go below the slider: it takes that x
  EXPECT_FLOAT_EQ(f.slider->value(), 40);
  ui::PointerHeld(f.world, {370, 480}, ui::kMouseFinger);
  EXPECT_FLOAT_EQ(f.slider->value(), 40) << "after the release the finger holds nothing";
  // Told once per change, a pause in the same place tells nothing.
  EXPECT_EQ(f.changes, (std::vector<float>{50, 65, 100, 0, 35, 40}));
}

TEST(SliderDragTest, APressElsewhereOrOnASliderThatIsNotInteractableChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(DragFixture&)> arrange;
    glm::vec2 press;
  };
  const Case cases[] = {
      {"beside it", [](DragFixture&) {}, {100, 480}},
      {"below the strip", [](DragFixture&) {}, {270, 510}},
      {"not interactable", [](DragFixture& f) { f.slider->interactable = false; }, {300, 480}},
      {"disabled", [](DragFixture& f) { f.slider->SetEnabled(false); }, {300, 480}},
  };
  for (const Case& c : cases) {
    DragFixture f;
    f.slider->SetValueWithoutNotify(40);
    c.arrange(f);
    SCOPED_TRACE(c.name);
    f.Press(c.press);
    ui::PointerHeld(f.world, {370, 480}, ui::kMouseFinger);
    ui::PointerUp(f.world, {370, 480}, ui::kMouseFinger);
    EXPECT_FLOAT_EQ(f.slider->value(), 40);
    EXPECT_TRUE(f.changes.empty());
  }
}

// Through the input, as a finger drags: the press lands on the slider, never on the scene.
TEST(SliderDragTest, TheInputDragsItFrameByFrameAndCountsItAsAControl) {
  DragFixture f;
  Input& input = Input::Of(f.world);
  input.Push({InputEvent::Type::PointerDown, {190, 480}});
  f.world.Frame(Clock::kHeadlessFrameTime);
  EXPECT_FLOAT_EQ(f.slider->value(), 10);
  EXPECT_TRUE(input.IsTapOverControl());
  for (float x : {230.0f, 290.0f, 330.0f}) {
    input.Push({InputEvent::Type::PointerMove, {x, 480}});
    f.world.Frame(Clock::kHeadlessFrameTime);
  }
  EXPECT_FLOAT_EQ(f.slider->value(), 80);
  input.Push({InputEvent::Type::PointerUp, {350, 480}});
  f.world.Frame(Clock::kHeadlessFrameTime);
  EXPECT_FLOAT_EQ(f.slider->value(), 90);
}

}  // namespace
}  // namespace platform
