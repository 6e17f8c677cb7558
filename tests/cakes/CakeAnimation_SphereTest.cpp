// The dome cake: its timeline with the faster circling, the nozzle's short ray
// always aimed at the dome's centre, and the brush that follows the dome's
// surface only high up and only where it touches.
#include <gtest/gtest.h>

#include "cakes/IcedFixture.h"

#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

#include <string>

namespace {

using namespace iced_test;

// The ball's facets put a hit's normal a little off the true radial direction.
constexpr float kFacetTolerance = 0.03f;

TEST(CakeAnimation_SphereTest, TimelineFromTheFlightToTheDecorations) {
  // Two turns of 3° a call: 360 at the 120th call, 720 at the 240th (4.8 s of circling).
  CheckTimeline(Iced::Dome, {.landing = 0.8f, .changeOfTools = 10.8f, .callsToFirstTurn = 120,
                             .callsToCircled = 240, .firstTurnRadius = 0.9f, .decorationGap = 0.1f});
}

TEST(CakeAnimation_SphereTest, TheNozzleStartsBelowTheDomeAndClimbsIt) {
  IcedScene scene;
  IcedCake& cake = scene.Add(Iced::Dome, kStation);
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "piping"; }, 2.0f));
  const glm::vec3 p = cake.root->transform().position();
  // The landing puts the nozzle at the start of its spiral, 1.2 forward and 0.3 below; this
  // frame's tween has not moved it yet.
  const glm::vec3 at = cake.nozzle()->transform().position() - p;
  EXPECT_NEAR(glm::length(at - glm::vec3(0.0f, -0.3f, 1.2f)), 0.0f, 1e-4f);
  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "brushing"; }, 12.0f));
  // Every drop lies on the ball: the ray always went for its centre.
  int drops = 0;
  for (const auto& d : scene.pool->icingPool()) {
    if (!d->activeSelf()) continue;
    ++drops;
    EXPECT_NEAR(glm::length(d->transform().position() - p), kDomeRadius, 0.02f);
  }
  EXPECT_EQ(drops, cake.animation->IcingDrops());
  EXPECT_GT(drops, 0);
}

// The nozzle held at one place for one fixed step.
struct NozzleCase {
  const char* name;
  glm::vec3 offset;  // from the dome's centre
  bool drop;
};

TEST(CakeAnimation_SphereTest, TheNozzlesRayReachesOneUnitTowardTheCentre) {
  const float r = kDomeRadius;
  const NozzleCase cases[] = {
      {"0.9 off the surface", {0.0f, 0.0f, r + 0.9f}, true},
      {"1.1 off the surface", {0.0f, 0.0f, r + 1.1f}, false},
      // High and to the side: toward the centre, where a straight-down ray would find nothing.
      {"high beside", {0.8f, 0.6f, 0.0f}, true},
      {"below, diagonal", glm::normalize(glm::vec3(-1.0f, -0.5f, 1.0f)) * (r + 0.5f), true},
  };
  for (const NozzleCase& c : cases) {
    SCOPED_TRACE(c.name);
    IcedScene scene;
    scene.Add(Iced::Dome, kStation);
    IcedCake& cake = scene.HoldAt("piping");
    const platform::Transform& nozzle = cake.nozzle()->transform();
    const glm::vec3 p = cake.root->transform().position();
    const int before = cake.animation->IcingDrops();
    scene.StepWith(cake, cake.nozzle(), c.offset);
    ASSERT_EQ(cake.animation->IcingDrops() - before, c.drop ? 1 : 0);
    const glm::vec3 normal = glm::normalize(c.offset);
    if (!c.drop) {
      EXPECT_NEAR(glm::length(nozzle.up() - kUp), 0.0f, 1e-5f) << "a miss leaves the lean";
      continue;
    }
    EXPECT_NEAR(glm::length(scene.LastDrop()->transform().position() - (p + normal * r)), 0.0f, 0.01f) << "where the ray meets the ball";
    // A fifth of the way toward the surface's normal, whatever the height.
    EXPECT_NEAR(glm::length(nozzle.up() - glm::normalize(kUp + (normal - kUp) * 0.2f)), 0.0f, kFacetTolerance);
  }
}

// The brush held at one place for one fixed step, its circling stopped.
struct BrushCase {
  const char* name;
  glm::vec3 offset;  // from the dome's centre
  bool hit;
  bool turns;  // toward the surface's normal
};

TEST(CakeAnimation_SphereTest, TheBrushFollowsTheDomeOnlyHighUpAndWhereItTouches) {
  const BrushCase cases[] = {
      {"high, touching", {0.6f, 0.6f, 0.0f}, true, true},
      {"just under 0.3, touching", {0.9f, 0.29f, 0.0f}, true, false},
      {"just over 0.3, touching", {0.9f, 0.31f, 0.0f}, true, true},
      {"high, out of reach", {0.0f, 2.6f, 0.0f}, false, false},
  };
  for (const BrushCase& c : cases) {
    SCOPED_TRACE(c.name);
    IcedScene scene;
    scene.Add(Iced::Dome, kStation);
    IcedCake& cake = scene.HoldAt("brushing");
    const platform::Transform& brush = cake.brush()->transform();
    const platform::Mesh& layer = *cake.layer->sharedMesh;
    const uint64_t revision = layer.revision;
    const float revealed = cake.animation->IcingRevealed();
    scene.StepWith(cake, cake.brush(), c.offset);
    EXPECT_EQ(layer.revision, revision + 1) << "the layer is written, hit or not";
    EXPECT_EQ(cake.animation->IcingRevealed() > revealed, c.hit);
    const glm::vec3 turned = glm::normalize(kUp + (glm::normalize(c.offset) - kUp) * 0.2f);
    EXPECT_NEAR(glm::length(brush.up() - (c.turns ? turned : kUp)), 0.0f, kFacetTolerance);
  }
}

}  // namespace
