// The path bench: where its climbing and sinking paths lie, point by point; that
// the sinking path starts from wherever the last one stopped; and that the marker
// traces the path from where it stands to the last point in 15 s.
#include "ambience/DebugPoint.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNear = 1e-4f;
// The bench away from the origin and turned, so that a path laid around the origin,
// or along the bench's own forward instead of the world's, shows.
constexpr glm::vec3 kBench{2.0f, 1.5f, -3.0f};
constexpr glm::vec3 kMarkerStart{0.0f, 0.0f, 0.0f};

// Where a path point should be: `degrees` from world forward toward right,
// `radius` out, `rise` above the bench.
glm::vec3 Expected(int degrees, float radius, float rise) {
  const float t = glm::radians(static_cast<float>(degrees));
  return kBench + glm::vec3(radius * std::sin(t), rise, radius * std::cos(t));
}

std::string Text(const glm::vec3& v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
  EXPECT_LT(glm::distance(got, want), kNear) << Text(got) << " want " << Text(want);
}

class DebugPointTest : public testing::Test {
 protected:
  // The bench and its marker, built as a scene would; nothing has started yet.
  void Build(bool withMarker = true) {
    platform::World::Build build(world);
    if (withMarker) {
      marker = world.CreateObject("Marker");
      marker->transform().SetPosition(kMarkerStart);
    }
    SceneObject* object = world.CreateObject("Bench");
    object->transform().SetPosition(kBench);
    object->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    bench = object->AddComponent<DebugPoint>();
    bench->obj = marker;
  }

  platform::World world;
  SceneObject* marker = nullptr;
  DebugPoint* bench = nullptr;
};

struct PathPoint {
  const char* what;
  int index;
  int degrees;
  float radius;
  float rise;  // above the bench
};

TEST_F(DebugPointTest, TheClimbingPathIsFourLevelRingsThenASpiralWindingIn) {
  Build();
  world.Frame(kFrame);  // Start lays the climbing path
  const std::vector<glm::vec3>& points = bench->points();
  ASSERT_EQ(points.size(), 720u);

  const PathPoint cases[] = {
      {"first: in front of the bench, 0.2 below", 0, 0, 1.06f, -0.2f},
      {"a quarter turn: to the right", 18, 90, 1.06f, -0.2f},
      {"the first ring's last point is still level", 71, 355, 1.06f, -0.2f},
      {"the second ring, one step up", 72, 360, 1.06f, 0.0f},
      {"the third ring", 144 + 36, 900, 1.06f, 0.2f},
      {"the last ring point, on the fourth circle", 287, 1435, 1.06f, 0.4f},
      {"the spiral starts after the fourth rise", 288, 0, 0.96f, 0.6f},
      {"one turn in", 288 + 72, 0, 0.96f - 72 * 0.002f, 0.6f},
      {"the spiral's last point", 719, 2155, 0.96f - 431 * 0.002f, 0.6f},
  };
  for (const PathPoint& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(points[c.index], Expected(c.degrees, c.radius, c.rise));
  }

  // Every ring is flat, and each point is one 5-degree step from the last.
  for (int i = 0; i < 288; ++i) {
    SCOPED_TRACE("ring point " + std::to_string(i));
    ExpectNear(points[i], Expected(5 * i, 1.06f, -0.2f + 0.2f * static_cast<float>(i / 72)));
  }
  for (int k = 0; k < 432; ++k) {
    SCOPED_TRACE("spiral point " + std::to_string(k));
    ExpectNear(points[288 + k], Expected(5 * k, 0.96f - 0.002f * static_cast<float>(k), 0.6f));
  }
  ExpectNear(bench->center, kBench + glm::vec3(0.0f, 0.6f, 0.0f));
}

TEST_F(DebugPointTest, TheSinkingPathGoesOnFromWhereTheLastPathStopped) {
  Build();
  world.Frame(kFrame);  // the climbing path leaves the centre 0.6 above the bench

  testing::internal::CaptureStderr();
  bench->GetPoint();
  const std::string log = testing::internal::GetCapturedStderr();

  const float ring = 0.1f + 432 * 0.002f + 0.1f;  // 1.064: just outside the spiral's end
  const std::vector<glm::vec3>& points = bench->points();
  ASSERT_EQ(points.size(), 720u);
  const PathPoint cases[] = {
      {"the spiral starts at the middle, where the climb ended", 0, 0, 0.1f, 0.6f},
      {"the spiral's last point", 431, 2155, 0.1f + 431 * 0.002f, 0.6f},
      {"the first ring, 0.1 below the spiral", 432, 0, ring, 0.5f},
      {"the first ring's last point", 432 + 71, 355, ring, 0.5f},
      {"the second ring, one step down", 432 + 72, 360, ring, 0.3f},
      {"the last point, on the fourth ring", 719, 1435, ring, -0.1f},
  };
  for (const PathPoint& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(points[c.index], Expected(c.degrees, c.radius, c.rise));
  }
  ExpectNear(bench->center, kBench + glm::vec3(0.0f, -0.3f, 0.0f));

  // The ring radius first, then every point in order, one line each.
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 721u) << log.substr(0, 400);
  // 432 steps of 0.002 summed in floats fall a little short of 0.864.
  EXPECT_EQ(lines[0].rfind("cakeshop: 1.06399", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "cakeshop: (2.00, 2.10, -2.90)") << "the spiral's first point, 0.1 in front of the middle";
  EXPECT_EQ(lines[720], "cakeshop: (1.91, 1.40, -1.94)") << "the last ring point, at 1435 degrees";

  // Again without a reset: it starts 0.9 lower, where this one stopped.
  testing::internal::CaptureStderr();
  bench->GetPoint();
  testing::internal::GetCapturedStderr();
  ExpectNear(bench->points().front(), Expected(0, 0.1f, -0.3f));
  ExpectNear(bench->points().back(), Expected(1435, ring, -1.0f));
}

TEST_F(DebugPointTest, TheClimbingPathStartsAgainFromTheBenchWhereverTheCentreWasLeft) {
  Build();
  world.Frame(kFrame);
  const std::vector<glm::vec3> first = bench->points();
  testing::internal::CaptureStderr();
  bench->GetPoint();
  bench->GetPoint();
  testing::internal::GetCapturedStderr();

  bench->GetPoint2();
  ASSERT_EQ(bench->points().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(bench->points()[i], first[i]) << "point " << i;
}

// The shortest distance from `p` to the polyline through `points`.
float DistanceToPath(const glm::vec3& p, const std::vector<glm::vec3>& points) {
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 a = points[i], b = points[i + 1];
    const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    best = std::min(best, glm::distance(p, a + t * (b - a)));
  }
  return best;
}

constexpr float kOnPath = 0.01f;      // the curve's bulge between points 0.09 apart
constexpr float kCornerReach = 0.25f;  // how far the curve swings wide at a sharp corner

TEST_F(DebugPointTest, TheMarkerTracesThePathFromWhereItStandsToTheLastPointIn15Seconds) {
  Build();
  world.Frame(kFrame);
  std::vector<glm::vec3> path = bench->points();
  path.insert(path.begin(), kMarkerStart);  // the curve begins where the marker stood

  // Frame by frame the marker stays on the curve, which keeps close to the chords
  // between its points except where it rounds a sharp corner: onto the first ring,
  // up from one ring to the next, and from the last ring onto the spiral.
  const glm::vec3 corners[] = {path[1], path[1 + 72], path[1 + 144], path[1 + 216], path[1 + 288]};
  auto nearCorner = [&](const glm::vec3& at) {
    return std::any_of(std::begin(corners), std::end(corners),
                       [&](const glm::vec3& c) { return glm::distance(at, c) < kCornerReach; });
  };
  float highest = -std::numeric_limits<float>::max();
  int frames = 1;
  for (; frames < 15 * 60 - 1; ++frames) {
    world.Frame(kFrame);
    const glm::vec3 at = marker->transform().position();
    ASSERT_LT(DistanceToPath(at, path), nearCorner(at) ? kCornerReach : kOnPath)
        << "frame " << frames << " at " << Text(at);
    highest = std::max(highest, at.y);
  }
  EXPECT_NEAR(highest, kBench.y + 0.6f, 0.01f) << "it climbed the rings to the spiral, and no higher";
  EXPECT_GT(glm::distance(marker->transform().position(), path.back()), kNear) << "not there before 15 s";

  world.Frame(kFrame);
  world.Frame(kFrame);
  ExpectNear(marker->transform().position(), path.back());
  EXPECT_EQ(world.tweens().ActiveCount(), 0u) << "one run, then it rests";
}

TEST_F(DebugPointTest, WithoutAMarkerThePathIsStillLaid) {
  Build(/*withMarker=*/false);
  world.Frame(kFrame);
  EXPECT_EQ(bench->points().size(), 720u);
  EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(DebugPointTest, TheDumpListsThePointsInOrder) {
  Build();
  world.Frame(kFrame);
  nlohmann::json out;
  bench->DumpState(out);
  EXPECT_EQ(out.at("obj"), "Marker");
  EXPECT_EQ(out.at("center"), nlohmann::json::array({2.0, 2.1, -3.0}));
  ASSERT_EQ(out.at("points").size(), 720u);
  EXPECT_EQ(out.at("points").front(), nlohmann::json::array({2.0, 1.3, -1.94}));
  EXPECT_EQ(out.at("points")[288], nlohmann::json::array({2.0, 2.1, -2.04})) << "the spiral's first point";
}

}  // namespace
