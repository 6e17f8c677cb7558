// A slider shows its value, clamped to its range, as the fill of its image.
#include "platform/ui/Slider.h"

#include "platform/ui/Image.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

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
