// The tools' paths round an iced cake: their point counts, where they start,
// turn and end, and that each keeps to its height and narrows as it goes.
#include <gtest/gtest.h>

#include "cakes/IcingPaths.h"

#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr glm::vec3 kCake{3.0f, 1.5f, -2.0f};
constexpr float kTolerance = 2e-4f;

// The point θ degrees round the cake's axis, `radius` out, `height` above the cake.
glm::vec3 Round(float theta, float radius, float height) {
  return kCake + glm::vec3(0.0f, height, 0.0f) + radius * platform::Dir(theta);
}

struct KeyPoint {
  size_t index;
  float theta, radius, height;
};

struct PathCase {
  const char* name;
  std::function<std::vector<glm::vec3>()> make;
  size_t count;
  std::vector<KeyPoint> keys;
};

TEST(IcingPathsTest, EachPathHasItsCountAndPassesItsKeyPoints) {
  const PathCase cases[] = {
      {"flat cake's nozzle", [] { return IcingPaths::FlatCream(kCake); }, 610,
       {{0, 0, 1.0f, -0.2f},           // the first side turn, below the cake's origin
        {71, 355, 1.0f, -0.2f},
        {72, 360, 1.0f, 0.0f},         // the second, level with it
        {144, 720, 1.0f, 0.2f},        // the third
        {215, 1075, 1.0f, 0.2f},
        {216, 0, 0.9f, 0.6f},          // the spiral over the top
        {575, 1795, 0.182f, 0.6f},     // the last fine step
        {576, 1800, 0.18f, 0.6f},      // then 10° steps
        {609, 2130, 0.048f, 0.6f}}},
      {"flat cake's brush, 0.35 up", [] { return IcingPaths::FlatBrush(kCake, 0.35f); }, 100,
       {{0, 0, 1.0f, 0.45f}, {50, 500, 0.5f, 0.45f}, {99, 990, 0.01f, 0.45f}}},
      {"flat cake's brush, 0.45 up", [] { return IcingPaths::FlatBrush(kCake, 0.45f); }, 100,
       {{0, 0, 1.0f, 0.55f}, {99, 990, 0.01f, 0.55f}}},
      {"dome's nozzle", [] { return IcingPaths::DomeCream(kCake); }, 468,
       {{0, 0, 1.2f, -0.3f},
        {379, 1895, 0.442f, 0.458f},   // the last fine step
        {380, 1900, 0.44f, 0.46f},     // then 10° steps
        {467, 2770, 0.092f, 0.547f}}},
      {"dome's brush", [] { return IcingPaths::DomeBrush(kCake); }, 72,
       {{0, 0, 0.6f, 0.6f}, {36, 360, 0.456f, 0.744f}, {71, 710, 0.316f, 0.884f}}},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<glm::vec3> path = c.make();
    ASSERT_EQ(path.size(), c.count);
    for (const KeyPoint& k : c.keys) {
      SCOPED_TRACE("point " + std::to_string(k.index));
      const glm::vec3 expected = Round(k.theta, k.radius, k.height);
      EXPECT_NEAR(glm::length(path[k.index] - expected), 0.0f, kTolerance);
    }
    // Never wider, never lower, as it goes.
    for (size_t i = 1; i < path.size(); ++i) {
      const auto across = [](glm::vec3 p) { return std::hypot(p.x - kCake.x, p.z - kCake.z); };
      EXPECT_LE(across(path[i]), across(path[i - 1]) + kTolerance) << i;
      EXPECT_GE(path[i].y, path[i - 1].y - kTolerance) << i;
    }
  }
}

TEST(IcingPathsTest, TheDomeBrushStartsOnTheAxisAboveTheCake) {
  EXPECT_EQ(IcingPaths::DomeBrushStart(kCake), kCake + glm::vec3(0.0f, 0.6f, 0.0f));
}

}  // namespace
