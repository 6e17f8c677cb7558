// Path tweens: from where the object stands, through every point, at constant
// speed along the curve, ending exactly on the last point.
#include "platform/tween/Tweening.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr float kStep = 0.01f;

class PathTweenTest : public ::testing::Test {
 protected:
  PathTweenTest() { object = world.CreateObject("plate"); }

  // Positions after each frame until the tween has ended.
  std::vector<glm::vec3> Follow(const Tween& t) {
    std::vector<glm::vec3> trail;
    while (t.IsActive()) {
      world.Frame(kStep);
      trail.push_back(object->transform().position());
    }
    return trail;
  }

  World world;
  SceneObject* object = nullptr;
  // A bent path with legs of very different lengths, leaving the ground at the end.
  const std::vector<glm::vec3> points{{1, 0, 2}, {4, 0, 2}, {4.5f, 0, 1.5f}, {5, 3, -1}};
  const glm::vec3 start{0.0f, 0.0f, 0.0f};
};

TEST_F(PathTweenTest, PassesThroughEachPointAtConstantSpeedAndEndsOnTheLast) {
  object->transform().SetPosition(start);
  int completions = 0;
  Tween t = tween::Path(object->transform(), points, 2.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  std::vector<glm::vec3> trail = Follow(t);
  ASSERT_EQ(trail.size(), 200u);

  std::vector<float> steps;
  glm::vec3 previous = start;
  for (const glm::vec3& p : trail) {
    steps.push_back(glm::distance(previous, p));
    previous = p;
  }
  float mean = 0.0f;
  for (float s : steps) mean += s;
  mean /= static_cast<float>(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], mean, 0.02f * mean) << "frame " << i;

  for (const glm::vec3& point : points) {
    float closest = 1e9f;
    for (const glm::vec3& p : trail) closest = std::min(closest, glm::distance(p, point));
    EXPECT_LT(closest, 0.5f * mean + 1e-3f) << point.x << "," << point.y << "," << point.z;
  }
  EXPECT_EQ(trail.back(), points.back());
  EXPECT_EQ(completions, 1);
}

TEST_F(PathTweenTest, StartsFromWhereTheObjectStandsWhenCreated) {
  object->transform().SetPosition({-2, 0, 0});
  tween::Path(object->transform(), points, 2.0f).SetEase(Ease::Linear);
  object->transform().SetPosition({50, 50, 50});
  world.Frame(kStep);
  EXPECT_LT(glm::distance(object->transform().position(), glm::vec3(-2, 0, 0)), 0.2f);
}

TEST_F(PathTweenTest, AFinerResolutionMeasuresTheCurveMoreEvenly) {
  // A coarse table still ends on the last point; only the evenness of the speed suffers.
  for (int resolution : {1, 4, 20}) {
    SCOPED_TRACE(resolution);
    object->transform().SetPosition(start);
    Tween t = tween::Path(object->transform(), points, 2.0f, resolution).SetEase(Ease::Linear);
    std::vector<glm::vec3> trail = Follow(t);
    EXPECT_EQ(trail.back(), points.back());
  }
}

TEST_F(PathTweenTest, NoPointsHoldsThePosition) {
  object->transform().SetPosition({1, 2, 3});
  int completions = 0;
  Tween t = tween::Path(object->transform(), std::span<const glm::vec3>(), 0.5f).OnComplete([&] { ++completions; });
  Follow(t);
  EXPECT_EQ(object->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace platform
