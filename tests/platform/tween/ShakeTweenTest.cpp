// Position shakes: inside the strength, back on the start at the end, drawn from the
// world's random source.
#include "platform/tween/Tweening.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr float kStep = 0.01f;
const glm::vec3 kStart{2.0f, 3.0f, 4.0f};

// Local positions after each frame of a shake of an object standing at kStart.
std::vector<glm::vec3> Shake(World& world, const ShakeParams& params, int* completions = nullptr) {
  SceneObject* o = world.CreateObject("station");
  o->transform().SetLocalPosition(kStart);
  Tween t = tween::ShakePosition(o->transform(), params).OnComplete([completions] {
    if (completions) ++*completions;
  });
  std::vector<glm::vec3> trail;
  while (t.IsActive()) {
    world.Frame(kStep);
    trail.push_back(o->transform().localPosition());
  }
  return trail;
}

TEST(ShakeTweenTest, StaysInsideTheStrengthAndEndsOnTheStart) {
  World world;
  ShakeParams params;
  params.seconds = 1.0f;
  params.strength = {1.0f, 0.5f, 0.0f};
  int completions = 0;
  std::vector<glm::vec3> trail = Shake(world, params, &completions);
  ASSERT_EQ(trail.size(), 100u);
  glm::vec3 largest(0.0f);
  for (const glm::vec3& p : trail) {
    glm::vec3 offset = glm::abs(p - kStart);
    EXPECT_LE(offset.x, params.strength.x + 1e-5f);
    EXPECT_LE(offset.y, params.strength.y + 1e-5f);
    EXPECT_EQ(p.z, kStart.z);  // an axis of no strength keeps still
    largest = glm::max(largest, offset);
  }
  EXPECT_GT(largest.x, 0.5f * params.strength.x);  // it really shakes
  EXPECT_GT(largest.y, 0.25f * params.strength.y);
  EXPECT_EQ(trail.back(), kStart);
  EXPECT_EQ(completions, 1);
}

TEST(ShakeTweenTest, ShakesBackAndForthAsOftenAsTheVibratoAsksAndFadesOut) {
  World world;
  ShakeParams params;
  params.seconds = 1.0f;
  params.strength = {1.0f, 0.0f, 0.0f};
  params.vibrato = 10.0f;
  params.randomness = 0.0f;
  std::vector<glm::vec3> trail = Shake(world, params);
  int sideChanges = 0;
  float previous = 0.0f, early = 0.0f, late = 0.0f;
  for (size_t i = 0; i < trail.size(); ++i) {
    float offset = trail[i].x - kStart.x;
    if (offset * previous < 0.0f) ++sideChanges;
    if (offset != 0.0f) previous = offset;
    float& peak = i < trail.size() / 4 ? early : late;
    peak = std::max(peak, std::abs(offset));
  }
  EXPECT_NEAR(sideChanges, 9, 1);  // ten shakes, alternating sides
  EXPECT_LT(late, early);
}

TEST(ShakeTweenTest, SnappingKeepsWholeUnits) {
  World world;
  ShakeParams params;
  params.strength = glm::vec3(3.0f);
  params.snapping = true;
  for (const glm::vec3& p : Shake(world, params)) EXPECT_EQ(p, glm::round(p));
}

TEST(ShakeTweenTest, TheWorldsSeedDecidesTheShake) {
  ShakeParams params;
  World a(nullptr, 7), b(nullptr, 7), c(nullptr, 8), untouched(nullptr, 7);
  std::vector<glm::vec3> first = Shake(a, params);
  EXPECT_EQ(Shake(b, params), first);
  EXPECT_NE(Shake(c, params), first);
  // The draws came out of the world's own source.
  EXPECT_NE(a.random().Value(), untouched.random().Value());
}

}  // namespace
}  // namespace platform
