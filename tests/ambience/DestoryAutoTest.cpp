// Timed removal: an object goes 3 s after its remover starts, with its children,
// and not a frame before.
#include "ambience/DestoryAuto.h"

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

namespace {

using platform::Ref;
using platform::SceneObject;

constexpr float kFrame = platform::Clock::kHeadlessFrameTime;

// Frames until `object` is gone (at most `limit` s); the world time of the first
// frame after which it was gone.
double RunUntilGone(platform::World& world, const Ref<SceneObject>& object, float limit) {
  const double until = world.timeExact() + limit;
  while (object && world.timeExact() < until) world.Frame(kFrame);
  return world.timeExact();
}

TEST(DestoryAutoTest, TheObjectAndItsChildrenGoAfterThreeSecondsAndNotBefore) {
  platform::World world;
  Ref<SceneObject> effect = world.CreateObject("Effect");
  Ref<SceneObject> child = world.CreateObject("Glint", effect.get());
  effect->AddComponent<DestoryAuto>();
  const double start = world.timeExact();
  const double gone = RunUntilGone(world, effect, 5.0f);
  EXPECT_FALSE(effect);
  EXPECT_FALSE(child);
  EXPECT_GE(gone - start, DestoryAuto::kLifetime - 1e-6) << "not before its time";
  EXPECT_LE(gone - start, DestoryAuto::kLifetime + 2 * kFrame) << "and no later than the frame after";
}

// The time counts from the start, which an object made hidden reaches only when shown.
TEST(DestoryAutoTest, AnObjectMadeHiddenGoesThreeSecondsAfterItIsShown) {
  platform::World world;
  Ref<SceneObject> effect = world.CreateObject("Effect");
  effect->SetActive(false);
  effect->AddComponent<DestoryAuto>();
  RunUntilGone(world, effect, 4.0f);
  ASSERT_TRUE(effect) << "a hidden object has not started";
  effect->SetActive(true);
  const double shown = world.timeExact();
  const double gone = RunUntilGone(world, effect, 5.0f);
  EXPECT_FALSE(effect);
  EXPECT_GE(gone - shown, DestoryAuto::kLifetime - 1e-6);
  EXPECT_LE(gone - shown, DestoryAuto::kLifetime + 2 * kFrame);
}

}  // namespace
