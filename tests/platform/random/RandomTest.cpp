// The three kinds of random draw, and one reproducible source per world.
#include "platform/random/Random.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(RandomTest, IntegerRangeExcludesTheUpperEndAndHitsEveryValue) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4);  // an empty range gives its lower end
  EXPECT_EQ(r.Range(-2, -1), -2);
}

TEST(RandomTest, RealRangeStaysWithinBothEnds) {
  Random r(7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = r.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, PointsInsideTheUnitSphereFillIt) {
  Random r(3);
  float farthest = 0;
  glm::vec3 mean(0.0f);
  for (int i = 0; i < 4000; ++i) {
    glm::vec3 p = r.InsideUnitSphere();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    farthest = std::max(farthest, glm::length(p));
    mean += p / 4000.0f;
  }
  EXPECT_GT(farthest, 0.95f);
  EXPECT_LT(glm::length(mean), 0.05f);
}

// The same seed gives the same point whatever compiler built the game: the draws are
// z, y, x, in that order, and a point outside the sphere is drawn again whole.
TEST(RandomTest, PointsInsideTheUnitSphereDrawZThenYThenX) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Random r(seed);
    Random draws(seed);
    const glm::vec3 p = r.InsideUnitSphere();
    glm::vec3 expected;
    do {
      expected.z = draws.Range(-1.0f, 1.0f);
      expected.y = draws.Range(-1.0f, 1.0f);
      expected.x = draws.Range(-1.0f, 1.0f);
    } while (glm::dot(expected, expected) > 1.0f);
    EXPECT_EQ(p, expected) << "seed " << seed;
    EXPECT_EQ(r.Range(0, 1 << 30), draws.Range(0, 1 << 30)) << "seed " << seed << ": as many draws made";
  }
}

TEST(RandomTest, EachWorldHasItsOwnSeededSource) {
  World a(nullptr, 42);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(a.random().Range(0, 1000));
  World b(nullptr, 42);
  std::vector<int> second;
  for (int i = 0; i < 10; ++i) second.push_back(b.random().Range(0, 1000));
  EXPECT_EQ(first, second);
  World c(nullptr, 43);
  std::vector<int> third;
  for (int i = 0; i < 10; ++i) third.push_back(c.random().Range(0, 1000));
  EXPECT_NE(first, third);
}

}  // namespace
}  // namespace platform
