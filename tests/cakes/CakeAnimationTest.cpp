// The brush-iced cake: its timeline, one drop per fixed step of piping, the
// nozzle's choice of ray and its lean, the icing layer brought back only where
// the brush passes, and four cakes piping at once from one pool.
#include <gtest/gtest.h>

#include "cakes/IcedFixture.h"
#include "content/Station.h"

#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

#include <set>
#include <string>

namespace {

using namespace iced_test;


TEST(CakeAnimationTest, TimelineFromTheFlightToTheDecorations) {
  // Two turns of 2° a call: 360 at the 180th call, 720 at the 360th (7.2 s of circling).
  CheckTimeline(Iced::Brushed, {.landing = 0.8f, .changeOfTools = 10.8f, .callsToFirstTurn = 180,
                                .callsToCircled = 360, .firstTurnRadius = 0.95f, .decorationGap = 0.1f});
}

TEST(CakeAnimationTest, BeforeItsStartTheCakeWaitsWithItsIcingLayerCollapsed) {
  IcedScene scene;
  IcedCake& cake = scene.Add(Iced::Brushed, kStation);
  const auto truth = cake.layer->sharedMesh;
  scene.world.Frame(kFrame);
  EXPECT_EQ(cake.step(), "waiting");
  EXPECT_EQ(cake.dump()["state"], 0) << "its own start step, not the base's";
  EXPECT_EQ(cake.animation->IcingRevealed(), 0.0f);
  ASSERT_TRUE(cake.layer->ownsMesh());
  for (const glm::vec3& v : cake.layer->sharedMesh->vertices) ASSERT_EQ(v, glm::vec3(0.0f));
  EXPECT_NE(truth->vertices.front(), glm::vec3(0.0f)) << "the template's mesh keeps its shape";
}

TEST(CakeAnimationTest, TheNozzlePlacesOneDropPerFixedStepOfItsTenSecondRun) {
  IcedScene scene;
  IcedCake& cake = scene.Add(Iced::Brushed, kStation);
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "piping"; }, 2.0f));
  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "brushing"; }, 12.0f));

  // 10 s of piping at 0.02 s a step, and every point of the path sees the cake.
  EXPECT_EQ(cake.animation->IcingDrops(), 500);
  EXPECT_EQ(cake.usedIcing(), 500);
  EXPECT_EQ(DropsInUse(*scene.pool), 500);
  const glm::vec3 p = cake.root->transform().position();
  int onSide = 0, onTop = 0;
  for (const auto& d : scene.pool->icingPool()) {
    if (!d->activeSelf()) continue;
    const glm::vec3 at = d->transform().position();
    EXPECT_EQ(d->GetComponent<platform::MeshRenderer>()->sharedMaterial(), cake.icing);
    const bool side = std::abs(Across(at, p) - kSideRadius) < 2e-3f;
    const bool top = std::abs(at.y - (p.y + kTop)) < 1e-3f;
    EXPECT_TRUE(side || top) << "a drop off the cake at " << at.x << ", " << at.y << ", " << at.z;
    onSide += side && !top;
    onTop += top;
  }
  EXPECT_GT(onSide, 200) << "three side turns";
  EXPECT_GT(onTop, 200) << "the spiral over the top";
}

// The nozzle held still at one place for one fixed step.
struct NozzleCase {
  const char* name;
  glm::vec3 offset;    // from the cake's origin
  bool drop;
  glm::vec3 hitPoint;  // from the cake's origin, when it drops
  glm::vec3 aim;       // where its up axis is drawn a fifth of the way (when it drops)
};

TEST(CakeAnimationTest, TheNozzleAimsDownOverTheTopAndAtTheCakeBesideIt) {
  const float s = std::sqrt(0.5f);
  // In the middle of a face of the side (48 of them, 7.5° each), whose normal is its direction.
  const glm::vec3 face = platform::Dir(3.75f);
  const float apothem = kSideRadius * std::cos(glm::radians(3.75f));
  const NozzleCase cases[] = {
      // Beside the cake, low: toward the origin, leaning back 60° off the side's normal.
      {"low beside", face, true, face * apothem, glm::vec3(0.5f * face.x, 0.866025f, 0.5f * face.z)},
      // Just above the lid: straight down, and the lid's normal has nothing to lean from.
      {"just above the top", {0.5f, 0.35f, 0.0f}, true, {0.5f, kTop, 0.0f}, kUp},
      // High over the top: straight down, standing along the normal.
      {"high over the top", {0.0f, 0.6f, -0.5f}, true, {0.0f, kTop, -0.5f}, kUp},
      // Too far for the 2-unit ray: nothing, and the lean stays.
      {"far beside", {0.0f, 0.0f, 2.9f}, false, {}, {}},
      // Below the origin, on a diagonal: toward the origin still.
      {"below, diagonal", {s, -0.2f * s, s}, true, {}, {}},
  };
  for (const NozzleCase& c : cases) {
    SCOPED_TRACE(c.name);
    IcedScene scene;
    scene.Add(Iced::Brushed, kStation);
    IcedCake& cake = scene.HoldAt("piping");
    const platform::Transform& nozzle = cake.nozzle()->transform();
    const int before = cake.animation->IcingDrops();
    scene.StepWith(cake, cake.nozzle(), c.offset);
    EXPECT_EQ(cake.animation->IcingDrops() - before, c.drop ? 1 : 0);
    if (!c.drop) {
      EXPECT_NEAR(glm::length(nozzle.up() - kUp), 0.0f, 1e-5f) << "a miss leaves the lean";
      continue;
    }
    if (c.aim == glm::vec3(0.0f)) continue;
    const glm::vec3 at = scene.LastDrop()->transform().position() - cake.root->transform().position();
    EXPECT_NEAR(glm::length(at - c.hitPoint), 0.0f, 2e-3f);
    const glm::vec3 lean = glm::normalize(kUp + (c.aim - kUp) * 0.2f);
    EXPECT_NEAR(glm::length(nozzle.up() - lean), 0.0f, 2e-3f);
  }
}

TEST(CakeAnimationTest, OverTheCakeTheBrushStraightensAShareOfTheWayEachStep) {
  struct Case {
    Iced kind;
    glm::vec3 offset;  // from the cake's origin
    bool hit;
    float share;       // of the way to upright in one step
  };
  const Case cases[] = {
      {Iced::Brushed, {0.0f, 0.6f, 0.75f}, true, 0.1f},  // over the top: straight down onto the lid
      {Iced::Colour, {0.0f, 0.6f, 0.75f}, true, 0.2f},
      {Iced::Brushed, {0.0f, 0.2f, 1.0f}, true, 0.1f},   // beside, above 0.1: at the cake, and straightening
      {Iced::Brushed, {0.0f, 0.05f, 1.0f}, true, 0.0f},  // beside, lower: as the circling left it
      {Iced::Colour, {0.0f, 0.05f, 1.0f}, true, 0.0f},
      {Iced::Brushed, {0.0f, 0.2f, 2.9f}, false, 0.1f},  // out of reach: it straightens all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.kind)) + " at " + std::to_string(c.offset.y) + ", " +
                 std::to_string(c.offset.z));
    IcedScene scene;
    scene.Add(c.kind, kStation);
    IcedCake& cake = scene.HoldAt("brushing");
    const float revealed = cake.animation->IcingRevealed();
    // Lying on its side, its up axis toward the cake's forward.
    platform::Transform& brush = cake.brush()->transform();
    brush.SetPosition(cake.root->transform().position() + c.offset);
    brush.SetEulerAngles({90.0f, 0.0f, 0.0f});
    const glm::vec3 lying = brush.up();
    scene.StepOnce();
    EXPECT_EQ(cake.animation->IcingRevealed() > revealed, c.hit);
    const glm::vec3 expected = glm::normalize(lying + (kUp - lying) * c.share);
    EXPECT_NEAR(glm::length(brush.up() - expected), 0.0f, 1e-4f);
  }
}

TEST(CakeAnimationTest, TheBrushBringsBackOnlyTheIcingWithinItsReach) {
  IcedScene scene;
  IcedCake& cake = scene.Add(Iced::Brushed, kStation);
  // A vertex of the layer that no brush hit comes near: it must stay collapsed.
  platform::Mesh& layer = *cake.layer->sharedMesh;
  layer.vertices.push_back({0.0f, 3.0f, 0.0f});
  layer.normals.push_back(kUp);
  layer.uvs.push_back({0.0f, 0.0f});
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "brushing"; }, 12.0f));
  EXPECT_EQ(cake.animation->IcingRevealed(), 0.0f) << "the nozzle reveals nothing";

  // Each fixed step of brushing writes the whole layer once, into the same array.
  platform::Mesh& own = *cake.layer->sharedMesh;
  const glm::vec3* storage = own.vertices.data();
  const uint64_t revision = own.revision;
  const double stepsBefore = scene.world.clock().fixedTime;
  scene.world.Advance(1.0f);
  const auto steps = static_cast<uint64_t>(std::lround((scene.world.clock().fixedTime - stepsBefore) / 0.02));
  EXPECT_EQ(own.revision - revision, steps);
  EXPECT_EQ(own.vertices.data(), storage);

  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "done"; }, 30.0f));
  EXPECT_EQ(own.vertices.back(), glm::vec3(0.0f));
  // Everything else the brush has passed.
  const auto n = static_cast<float>(own.vertices.size());
  EXPECT_NEAR(cake.animation->IcingRevealed(), (n - 1.0f) / n, 1e-6f);
  EXPECT_EQ(cake.dump()["UsedIcing"], 0);
}

TEST(CakeAnimationTest, OnAKitchenStationTheToolsComeHomeAndTheStationShowsHowFarTheCakeIs) {
  IcedScene scene;
  platform::SceneObject* station = nullptr;
  {
    platform::World::Build build(scene.world);
    station = content::BuildStation(scene.world, nullptr, {.name = "Station0", .position = kStation});
  }
  IcedCake& cake = scene.Add(Iced::Brushed, kStation, 2, station);
  CakePlate& plate = *cake.station.plate;
  auto making = [&] {
    nlohmann::json out;
    plate.CurrCake = cake.root;
    plate.DumpState(out);
    return out["making"];
  };
  scene.Begin();
  const glm::vec3 nozzleRest = plate.Cream->transform().position();
  const glm::vec3 brushRest = plate.Brush->transform().position();
  const glm::quat brushTurn = plate.Brush->transform().rotation();
  const auto& bag = plate.Cream->GetChild(0)->GetComponent<platform::MeshRenderer>()->sharedMaterials();
  EXPECT_EQ(bag[0], cake.icing) << "the nozzle takes the icing's colour at the start";
  EXPECT_EQ(making()["step"], "flight");

  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "brushing"; }, 12.0f));
  EXPECT_EQ(making()["class"], "CakeAnimation");
  EXPECT_EQ(making()["step"], "brushing");
  EXPECT_EQ(making()["drops"], cake.animation->IcingDrops());
  EXPECT_GT(cake.animation->IcingDrops(), 400);
  EXPECT_EQ(making()["revealed"], 0.0);

  ASSERT_TRUE(scene.RunUntil([&] { return cake.step() == "done"; }, 30.0f));
  EXPECT_EQ(making()["step"], "done");
  EXPECT_GT(making()["revealed"].get<double>(), 0.5);
  EXPECT_FALSE(plate.Cream->activeSelf());
  EXPECT_FALSE(plate.Brush->activeSelf());
  EXPECT_NEAR(glm::length(plate.Cream->transform().position() - nozzleRest), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(plate.Brush->transform().position() - brushRest), 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(plate.Brush->transform().rotation(), brushTurn)), 1.0f, 1e-4f);
}

TEST(CakeAnimationTest, TwoCakesFromOneTemplateMeshDeformOnlyTheirOwnCopies) {
  IcedScene scene;
  IcedCake& a = scene.Add(Iced::Brushed, kStation);
  IcedCake& b = scene.Add(Iced::Brushed, kStation + glm::vec3(5.0f, 0.0f, 0.0f));
  b.layer->sharedMesh = a.layer->sharedMesh;
  const platform::MeshPtr shared = a.layer->sharedMesh;
  const std::vector<glm::vec3> truth = shared->vertices;
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return a.step() == "done"; }, 30.0f));
  EXPECT_EQ(shared->vertices, truth);
  EXPECT_NE(a.layer->sharedMesh, b.layer->sharedMesh);
}

TEST(CakeAnimationTest, FourCakesPipingAtOnceGrowThePoolPastEightHundredWithoutMovingItsIndex) {
  IcedScene scene;
  for (int i = 0; i < 4; ++i) scene.Add(i == 3 ? Iced::Colour : Iced::Brushed, {5.0f * static_cast<float>(i), 1.0f, 2.0f});
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return DropsInUse(*scene.pool) >= ItemManager::kIcingPoolSize; }, 12.0f));
  // The 800th drop was the last of the pool: the next search starts at its beginning.
  EXPECT_EQ(scene.pool->icingIndex(), 0);
  EXPECT_EQ(scene.pool->icingPool().size(), static_cast<size_t>(ItemManager::kIcingPoolSize));

  ASSERT_TRUE(scene.RunUntil([&] { return scene.cakes[0].step() == "brushing"; }, 12.0f));
  int placed = 0;
  std::set<const platform::SceneObject*> seen;
  for (IcedCake& c : scene.cakes) {
    placed += c.animation->IcingDrops();
    EXPECT_EQ(c.animation->IcingDrops(), 500);
  }
  EXPECT_EQ(scene.pool->icingPool().size(), static_cast<size_t>(placed)) << "one new drop per request past 800";
  EXPECT_EQ(scene.pool->icingIndex(), 0) << "growing leaves the search where it was";
  EXPECT_EQ(DropsInUse(*scene.pool), placed) << "no drop handed to two cakes";

  ASSERT_TRUE(scene.RunUntil([&] { return scene.cakes[3].step() == "done"; }, 30.0f));
  EXPECT_EQ(DropsInUse(*scene.pool), 0);
  EXPECT_EQ(scene.pool->icingPool().size(), static_cast<size_t>(placed)) << "the pool never shrinks";
}

}  // namespace
