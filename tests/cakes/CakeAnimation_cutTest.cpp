// Cut cake: the flight, the knife sawing one step lower at each stroke, the layers
// curling away top first, the cream spirals with their drops, the layers settling
// back bottom first, the dollops and the decorations.
#include <gtest/gtest.h>

#include "cakes/AddDecorate.h"
#include "cakes/CakeAnimation_cut.h"
#include "cakes/CakesFixture.h"
#include "cakes/ItemManager.h"
#include "content/Layout.h"
#include "content/Station.h"
#include "game/GameData.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshKit.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scheduler/Scheduler.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using cakes_test::ExpectNear;
using cakes_test::kFrame;
constexpr float kTolerance = 1e-3f;
constexpr float kFlight = GameData::CakeMove_NeedTime;
constexpr float kStep = CakeAnimation_cut::kStepPeriod;

struct Layout {
  int layers = 3;
  int creams = 0;
  int items = 0;
  CakeData data{100, 7, 0.5f, 0.5f};
  bool kitchenStation = false;  // the kitchen's own station instead of the small hand-made one
};

// One kitchen with a station (its knife resting beside it) and a cut cake in the line-up:
// a board under the layers and each layer with the curl and a collider on its top, all
// on the cake-surface layer that the nozzle's ray looks for.
class Scene {
 public:
  static constexpr glm::vec3 kStationPos{6.0f, 1.0f, 2.0f};
  static constexpr glm::vec3 kLineUp{-3.0f, 1.0f, -4.0f};
  static constexpr glm::vec3 kStartItem{-5.0f, 4.0f, 0.0f};
  static constexpr glm::vec3 kKnifeRest{1.5f, 1.0f, 0.0f};       // from the station
  static constexpr glm::vec3 kKnifeAnchor{1.2f, 0.45f, 0.0f};    // from the cake
  static constexpr float kLayerHeight = 0.1f;
  static constexpr float kNeedTime = 30.0f;

  explicit Scene(const Layout& layout) : layers(layout.layers) {
    cakes_test::ManagerPoints points;
    points.startItem = kStartItem;
    cakes_test::AddGameManager(world, points);
    sounds = cakes_test::AddSoundControl(world);
    world.RegisterTemplate("Icing", [](platform::World& w) {
      platform::SceneObject* drop = w.CreateObject("Icing");
      drop->AddComponent<platform::MeshRenderer>();
      return drop;
    });
    world.CreateObject("ItemManager")->AddComponent<ItemManager>()->IcingPrefab = platform::Template{"Icing"};
    if (layout.kitchenStation) {
      platform::World::Build build(world);
      station.object = content::BuildStation(world, nullptr, {.position = kStationPos});
      station.plate = station.object->GetComponent<CakePlate>();
      station.nozzle = station.plate->Cream.get();
      station.slider = station.plate->Slider.get();
    } else {
      station = cakes_test::AddStation(world, kStationPos);
      station.plate->Knife->transform().SetLocalPosition(kKnifeRest);
      station.plate->Knife->SetActive(false);
    }
    knifeRest = station.plate->Knife->transform().position();

    platform::World::Build build(world);
    root = world.CreateObject("CutCake");
    root->transform().SetPosition(kLineUp);
    Surface(world.CreateObject("Board", root), -0.05f);
    const auto curl = std::make_shared<platform::Mesh>(platform::MeshKit::LayerDisc());
    for (int i = 0; i < layout.layers; ++i) {
      platform::SceneObject* layer = world.CreateObject("Layer" + std::to_string(i), root);
      layer->transform().SetLocalPosition({0.0f, kLayerHeight * static_cast<float>(layout.layers - 1 - i), 0.0f});
      layer->AddComponent<platform::SkinnedMeshRenderer>()->sharedMesh = curl;
      Surface(layer, 0.5f * kLayerHeight);
      cakes.push_back(layer);
      platform::SceneObject* cream = world.CreateObject("WhiteCream" + std::to_string(i), root);
      cream->SetActive(false);
      whiteCream.push_back(cream);
    }
    for (int k = 0; k < layout.creams; ++k) {
      platform::SceneObject* dollop = world.CreateObject("Dollop" + std::to_string(k), root);
      dollop->transform().SetLocalPosition({0.2f * static_cast<float>(k), TopHeight() + 0.1f, 0.0f});
      dollop->transform().SetLocalScale(glm::vec3(0.1f));
      creams.push_back(dollop);
    }
    for (int j = 0; j < layout.items; ++j) {
      platform::SceneObject* decoration = world.CreateObject("Cherry" + std::to_string(j), root);
      decoration->transform().SetLocalPosition({0.15f * static_cast<float>(j), TopHeight() + 0.2f, 0.0f});
      decoration->AddComponent<AddDecorate>();
      decoration->SetActive(false);
      items.push_back(decoration);
    }
    knifeAnchor = world.CreateObject("Knife_Anchor", root);
    knifeAnchor->transform().SetLocalPosition(kKnifeAnchor);

    icing = std::make_shared<platform::Material>("vanilla");
    cut = root->AddComponent<CakeAnimation_cut>();
    cut->Coke_NeedTime = kNeedTime;
    cut->IcingMaterial = icing;
    cut->CakeLayer = 1u << content::layout::kCakeSurfaceLayer;
    cut->Knife_Anchor = knifeAnchor;
    cut->data = layout.data;
    for (auto* c : cakes) cut->Cakes.emplace_back(c);
    for (auto* c : whiteCream) cut->WhiteCream.emplace_back(c);
    for (auto* c : creams) cut->Creams.emplace_back(c);
    for (auto* c : items) cut->Items.emplace_back(c);
  }

  float TopHeight() const { return kLayerHeight * static_cast<float>(layers); }
  glm::vec3 Anchor() const { return station.plate->Anchor_cake->transform().position(); }

  // Runs the first frame (starts, pools), then starts the cake on the station; returns that time.
  float Begin() {
    world.Frame(kFrame);
    cut->StartAnimation(station.object);
    return world.time();
  }
  // Frames until `done` holds or `seconds` have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds = 30.0f) {
    const float end = world.time() + seconds;
    while (!done() && world.time() < end) world.Frame(kFrame);
    return done();
  }
  // Frames until `name` is the step of the making.
  bool RunToStep(const std::string& name, float seconds = 30.0f) {
    return RunUntil([&] { return Step() == name; }, seconds);
  }

  std::string Step() const { return cut->SequenceStep(); }
  nlohmann::json Dump() const {
    nlohmann::json out;
    cut->DumpState(out);
    return out;
  }
  int IcingCount() const { return Dump()["Icing"].get<int>(); }
  float Curl(int layer) const {
    return cakes[static_cast<size_t>(layer)]->GetComponent<platform::SkinnedMeshRenderer>()->GetBlendShapeWeight(0);
  }
  bool Counting() const { return station.slider->activeSelf(); }
  platform::SceneObject& Knife() const { return *station.plate->Knife; }
  platform::SceneObject& Nozzle() const { return *station.nozzle; }
  int InUse() const {
    int n = 0;
    for (const auto& drop : ItemManager::Instance()->icingPool()) n += drop->activeInHierarchy();
    return n;
  }

  platform::World world;
  int layers;
  SoundEffectControl* sounds = nullptr;
  cakes_test::Station station;
  platform::SceneObject* root = nullptr;
  platform::SceneObject* knifeAnchor = nullptr;
  glm::vec3 knifeRest{0.0f};
  CakeAnimation_cut* cut = nullptr;
  std::vector<platform::SceneObject*> cakes, whiteCream, creams, items;
  platform::MaterialPtr icing;

 private:
  // A collider whose top is the object's surface, on the layer the icing ray looks for.
  static void Surface(platform::SceneObject* object, float centerY) {
    object->layer = content::layout::kCakeSurfaceLayer;
    auto* box = object->AddComponent<platform::BoxCollider>();
    box->size = {2.0f, kLayerHeight, 2.0f};  // wider than the spiral
    box->center = {0.0f, centerY, 0.0f};
  }
};

// The steps of the making in the order seen, each once per run of it.
std::vector<std::string> StepsSeen(Scene& scene, float seconds) {
  std::vector<std::string> seen{scene.Step()};
  const float end = scene.world.time() + seconds;
  while (scene.world.time() < end && seen.back() != "done") {
    scene.world.Frame(kFrame);
    if (scene.Step() != seen.back()) seen.push_back(scene.Step());
  }
  return seen;
}

TEST(CakeAnimation_cutTest, TheStepsRunFromTheFlightThroughASpiralAndASettlePerLayerToTheDecorations) {
  struct Case {
    int layers;
    int creams;
    bool kitchenStation;
    std::vector<std::string> steps;
  };
  const std::vector<std::string> threeLayers = {"waiting", "flight",   "cutting", "piping",   "settling", "piping",
                                                "settling", "piping", "settling", "dollops", "done"};
  const std::vector<Case> cases = {
      {1, 0, false, {"waiting", "flight", "cutting", "piping", "settling", "done"}},
      {1, 2, false, {"waiting", "flight", "cutting", "piping", "settling", "dollops", "done"}},
      {3, 1, false, threeLayers},
      {3, 1, true, threeLayers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layers) + " layers, " + std::to_string(c.creams) + " dollops" +
                 (c.kitchenStation ? ", the kitchen's station" : ""));
    Layout layout{c.layers, c.creams, 1};
    layout.kitchenStation = c.kitchenStation;
    Scene scene(layout);
    scene.world.Frame(kFrame);
    std::vector<std::string> steps{scene.Step()};
    scene.cut->StartAnimation(scene.station.object);
    const std::vector<std::string> rest = StepsSeen(scene, 30.0f);
    steps.insert(steps.end(), rest.begin(), rest.end());
    EXPECT_EQ(steps, c.steps);

    // At the end every layer is back with its cream, the tools rest hidden, the drops are freed.
    // A layer keeps what the last settle step left: 98 of 100 by 7s leaves 2 of its curl.
    const nlohmann::json dump = scene.Dump();
    EXPECT_EQ(dump["layers_shown"], c.layers);
    EXPECT_EQ(dump["Icing"], 0);
    EXPECT_EQ(dump["state"], 2) << "the cut cake never sets 3";
    for (int i = 0; i < c.layers; ++i) {
      EXPECT_TRUE(scene.whiteCream[static_cast<size_t>(i)]->activeSelf()) << i;
      EXPECT_NEAR(scene.Curl(i), 2.0f, kTolerance) << i;
    }
    EXPECT_FALSE(scene.Knife().activeSelf());
    EXPECT_FALSE(scene.Nozzle().activeSelf());
    ExpectNear(scene.Knife().transform().position(), scene.knifeRest, "knife put back");
    EXPECT_EQ(scene.InUse(), 0);
  }
}

TEST(CakeAnimation_cutTest, TheCakeLandsAfterTheFlightAndTheKnifeStartsAtItsAnchorOneStepLower) {
  Scene scene({3, 0, 0});
  const float begin = scene.Begin();
  EXPECT_EQ(scene.station.nozzle->GetChild(1)->GetComponent<platform::MeshRenderer>()->sharedMaterial(), scene.icing)
      << "the nozzle takes the icing's colour at the start";

  std::optional<float> flightSound;
  ASSERT_TRUE(scene.RunUntil([&] {
    if (!flightSound && cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kCakeFlight) > 0)
      flightSound = scene.world.time() - begin;
    return scene.Counting();
  }));
  const float landing = scene.world.time() - begin;
  EXPECT_NEAR(landing, kFlight, kFrame) << "the countdown starts at the landing";
  ASSERT_TRUE(flightSound);
  EXPECT_NEAR(*flightSound, 0.1f, kFrame);
  EXPECT_EQ(scene.Step(), "cutting");
  ExpectNear(scene.root->transform().position(), scene.Anchor(), "on the station's landing point");

  EXPECT_TRUE(scene.Knife().activeSelf());
  const glm::vec3 anchor = scene.Anchor() + Scene::kKnifeAnchor;
  ExpectNear(scene.Knife().transform().position(), anchor - glm::vec3(0.0f, 0.12f, 0.0f), "first stroke begins");
  const std::vector<cakes_test::Played> playing = cakes_test::Playing(*scene.sounds);
  int cuts = 0;
  for (const auto& p : playing) {
    if (p.index != SoundEffectControl::kKnifeCut) continue;
    ++cuts;
    EXPECT_FLOAT_EQ(p.volume, 1.0f);
    ExpectNear(p.position, scene.Anchor(), "the knife's sound at the cake");
  }
  EXPECT_EQ(cuts, 1);
}

TEST(CakeAnimation_cutTest, TheKnifeSawsAcrossAndBackOneStepLowerAtEachStroke) {
  // A slow curl keeps the knife sawing over many strokes: a stroke of 0.5 s, its return 0.2 s.
  Scene scene({1, 0, 0, {200, 1, 0.5f, 0.5f}});
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return scene.Counting(); }));
  const float landing = scene.world.time();
  const glm::vec3 start = scene.Anchor() + Scene::kKnifeAnchor;

  struct Stroke {
    float begun;        // seconds after the landing
    float y;
    float lowestX = 0.0f, xBefore = 0.0f;  // the far end of this stroke; x as the next one begins
  };
  std::vector<Stroke> strokes{{0.0f, scene.Knife().transform().position().y, start.x, start.x}};
  float x = start.x;
  scene.RunUntil([&] {
    const glm::vec3 knife = scene.Knife().transform().position();
    if (knife.y < strokes.back().y - kTolerance) {
      strokes.back().xBefore = x;
      strokes.push_back({scene.world.time() - landing, knife.y, knife.x, knife.x});
    }
    strokes.back().lowestX = std::min(strokes.back().lowestX, knife.x);
    x = knife.x;
    return strokes.size() == 4;
  }, 3.0f);
  ASSERT_EQ(strokes.size(), 4u);
  for (size_t i = 0; i < strokes.size(); ++i) {
    SCOPED_TRACE("stroke " + std::to_string(i));
    EXPECT_NEAR(strokes[i].begun, 0.7f * static_cast<float>(i), 1.5f * kFrame) << "0.5 s across, 0.2 s back";
    EXPECT_NEAR(strokes[i].y, start.y - 0.12f * static_cast<float>(i + 1), kTolerance);
    if (i + 1 == strokes.size()) break;
    EXPECT_NEAR(strokes[i].lowestX, start.x - 2.3f, kTolerance) << "2.3 across";
    EXPECT_NEAR(strokes[i].xBefore, start.x, 0.05f) << "and back again";
  }
  EXPECT_NEAR(scene.Knife().transform().position().z, start.z, kTolerance);
}

TEST(CakeAnimation_cutTest, TheLastCurlWeightIsTheLargestMultipleOfTheSpeedAndTheLayerGoesOneStepAfter) {
  struct Case {
    int rotateAngle, rotateSpeed;
    float lastWeight;  // percent
    int steps;         // curl steps before the vanishing step
  };
  const std::vector<Case> cases = {
      {100, 7, 98.0f, 15},  // 0, 7, ... 98: fifteen steps
      {100, 10, 100.0f, 11},  // the counter equal to the angle still curls
      {90, 20, 88.889f, 5},
      {10, 30, 0.0f, 1},  // a speed above the angle: one flat step, then gone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotateAngle) + " by " + std::to_string(c.rotateSpeed));
    // One long stroke: the layer curls under a single repeating call.
    Scene scene({1, 0, 0, {c.rotateAngle, c.rotateSpeed, 0.5f, 10.0f}});
    scene.Begin();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Counting(); }));
    const float landing = scene.world.time();
    float last = -1.0f;
    ASSERT_TRUE(scene.RunUntil([&] {
      if (!scene.cakes[0]->activeSelf()) return true;
      last = scene.Curl(0);
      return false;
    }));
    EXPECT_NEAR(last, c.lastWeight, kTolerance);
    // The first step runs on the frame after the landing, then one every 0.02 s.
    const float gone = scene.world.time() - landing;
    EXPECT_GE(gone, static_cast<float>(c.steps) * kStep - 1e-4f);
    EXPECT_LT(gone, static_cast<float>(c.steps) * kStep + kFrame + 1e-4f);
    EXPECT_EQ(scene.Step(), "piping");
  }
}

TEST(CakeAnimation_cutTest, LayersCurlAwayTopFirstAndTheKnifeHidesAtTheFirstSpiral) {
  Scene scene({3, 0, 0, {30, 10, 0.5f, 0.2f}});
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return scene.Counting(); }));
  std::vector<int> order;
  std::vector<int> shownCounts;
  ASSERT_TRUE(scene.RunUntil([&] {
    for (int i = 0; i < 3; ++i) {
      const bool seen = std::find(order.begin(), order.end(), i) != order.end();
      if (!seen && !scene.cakes[static_cast<size_t>(i)]->activeSelf()) {
        order.push_back(i);
        shownCounts.push_back(scene.Dump()["layers_shown"].get<int>());
        // While one layer curls the ones below it stand flat.
        for (int below = i + 1; below < 3; ++below) EXPECT_NEAR(scene.Curl(below), 0.0f, kTolerance);
      }
    }
    return scene.Step() == "piping";
  }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(shownCounts, (std::vector<int>{2, 1, 0}));
  EXPECT_FALSE(scene.Knife().activeSelf()) << "hidden as the first spiral begins";
  EXPECT_TRUE(scene.Nozzle().activeSelf());
  const nlohmann::json dump = scene.Dump();
  EXPECT_EQ(dump["index"], 3);
  EXPECT_EQ(dump["state"], 1);
  EXPECT_EQ(dump["angle"], 0.0f) << "the counter starts again for the settling";
}

TEST(CakeAnimation_cutTest, AStrokeThatBeginsMidCurlDoesNotSpeedTheCurlUp) {
  // Strokes of 0.1 s and returns of 0.04 s against a curl of 51 steps (about a second):
  // seven strokes begin while each layer curls.
  Scene scene({2, 0, 0, {100, 2, 0.5f, 0.1f}});
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return scene.Counting(); }));
  const float landing = scene.world.time();
  const float stepWeight = 2.0f;
  float before = scene.Curl(0);
  size_t mostCalls = 0;
  std::vector<float> gone;
  int layer = 0;
  ASSERT_TRUE(scene.RunUntil([&] {
    mostCalls = std::max(mostCalls, scene.world.scheduler().Pending());
    if (layer < 2 && scene.cakes[static_cast<size_t>(layer)]->activeSelf()) {
      const float now = scene.Curl(layer);
      EXPECT_LE(now - before, stepWeight + kTolerance) << "layer " << layer << " at " << scene.world.time();
      before = now;
    } else if (layer < 2) {
      gone.push_back(scene.world.time() - landing);
      ++layer;
      before = 0.0f;
    }
    return scene.Step() == "piping";
  }));
  // The station's countdown and one curl: never a second curl beside it.
  EXPECT_EQ(mostCalls, 2u);
  ASSERT_EQ(gone.size(), 2u);
  EXPECT_NEAR(gone[0], 51 * kStep, kFrame + 1e-4f);
  // The next layer waits for the next stroke (at most one stroke and its return), then curls as long.
  EXPECT_GT(gone[1] - gone[0], 51 * kStep);
  EXPECT_LT(gone[1] - gone[0], 51 * kStep + 0.14f + 2 * kFrame);
}

// The nozzle's horizontal offset from the spiral's centre, its radius and its angle (degrees from forward).
struct Polar {
  float radius;
  double degrees;
  float y;
};

Polar Around(glm::vec3 p, glm::vec3 center) {
  const glm::vec3 d = p - center;
  return {std::sqrt(d.x * d.x + d.z * d.z), std::atan2(d.x, d.z) * 180.0 / std::numbers::pi, p.y};
}

TEST(CakeAnimation_cutTest, EachSpiralTurnsFiveTimesWideningFromATenthAtItsOwnHeight) {
  // Three spirals, one per layer: 0.5 above the cake, then 0.2 higher for each layer back on it.
  Scene scene({3, 0, 0, {20, 10, 2.0f, 0.2f}});
  scene.Begin();
  const glm::vec3 cake = scene.Anchor();
  const float outer = 0.1f + 0.002f * 359.0f;
  for (int spiral = 0; spiral < 3; ++spiral) {
    SCOPED_TRACE("spiral " + std::to_string(spiral));
    ASSERT_TRUE(scene.RunToStep("piping"));
    const float height = 0.5f + 0.2f * static_cast<float>(spiral);
    const glm::vec3 center = cake + glm::vec3(0.0f, height, 0.0f);
    // Placed over the middle, it is on its way out by the time it is first seen.
    const Polar first = Around(scene.Nozzle().transform().position(), center);
    EXPECT_LT(first.radius, 0.13f);
    EXPECT_NEAR(first.y, center.y, kTolerance);
    std::vector<Polar> path;
    ASSERT_TRUE(scene.RunUntil([&] {
      if (scene.Step() != "piping") return true;
      path.push_back(Around(scene.Nozzle().transform().position(), center));
      return false;
    }));
    ASSERT_GT(path.size(), 90u);
    path.push_back(Around(scene.Nozzle().transform().position(), center));  // where the spiral ended
    // Unwrapped, the turn from the first sample on; the radius never shrinks by more than the curve's sway.
    double turned = 0.0;
    for (size_t i = 1; i < path.size(); ++i) {
      double step = path[i].degrees - path[i - 1].degrees;
      if (step < -180.0) step += 360.0;
      if (step > 180.0) step -= 360.0;
      EXPECT_GE(step, 0.0) << "always turning one way, sample " << i;
      turned += step;
      EXPECT_GE(path[i].radius, path[i - 1].radius - 0.01f) << i;
      EXPECT_NEAR(path[i].y, center.y, kTolerance) << "a flat spiral, sample " << i;
    }
    EXPECT_NEAR(path.front().degrees + turned, 1795.0, 0.01) << "five turns less the last 5 degrees";
    EXPECT_LT(path[1].radius, 0.13f);
    EXPECT_GT(path.back().radius, outer - 0.03f);
    // It ends on the 360th point: radius 0.818 at 1795 degrees, hidden there.
    const double end = 1795.0 * std::numbers::pi / 180.0;
    ExpectNear(scene.Nozzle().transform().position(),
               center + outer * glm::vec3(static_cast<float>(std::sin(end)), 0.0f, static_cast<float>(std::cos(end))),
               "the last point");
    EXPECT_FALSE(scene.Nozzle().activeSelf());
  }
}

TEST(CakeAnimation_cutTest, TheNozzleLeavesOneDropPerFixedStepOnTheSurfaceBelow) {
  for (float seconds : {0.5f, 1.0f}) {
    SCOPED_TRACE("spiral of " + std::to_string(seconds) + " s");
    Scene scene({2, 0, 0, {20, 10, seconds, 0.2f}});
    scene.Begin();
    const int expected = static_cast<int>(std::lround(seconds / kStep));
    // The first spiral ices the board, the second the bottom layer settled back on its cream.
    const std::vector<float> surfaces = {scene.Anchor().y, scene.Anchor().y + Scene::kLayerHeight + 0.03f};
    for (int spiral = 0; spiral < 2; ++spiral) {
      SCOPED_TRACE("spiral " + std::to_string(spiral));
      ASSERT_TRUE(scene.RunToStep("piping"));
      const int before = scene.cut->IcingDrops();
      std::vector<platform::SceneObject*> drops;
      ASSERT_TRUE(scene.RunToStep("settling"));
      const int placed = scene.cut->IcingDrops() - before;
      EXPECT_GE(placed, expected - 1);
      EXPECT_LE(placed, expected) << "never more than one a step";
      EXPECT_EQ(scene.IcingCount(), placed) << "this spiral's drops only";
      EXPECT_EQ(scene.InUse(), placed);
      for (const auto& drop : ItemManager::Instance()->icingPool()) {
        if (!drop->activeInHierarchy()) continue;
        EXPECT_NEAR(drop->transform().position().y, surfaces[static_cast<size_t>(spiral)], kTolerance);
        EXPECT_EQ(drop->GetComponent<platform::MeshRenderer>()->sharedMaterial(), scene.icing);
        const Polar at = Around(drop->transform().position(), scene.Anchor());
        EXPECT_GE(at.radius, 0.1f - kTolerance);
        EXPECT_LE(at.radius, 0.82f);
      }
    }
  }
}

TEST(CakeAnimation_cutTest, TheDropsGoAtTheFirstSettleStepThatReachesThreeStepsShortOfTheAngle) {
  struct Case {
    int rotateAngle, rotateSpeed;
    float weightAtClearing;  // the uncurl weight set by the step that clears them, percent
  };
  const std::vector<Case> cases = {
      {100, 7, 23.0f},     // the counter reaches 84 >= 79 at the step that sets 77
      {90, 10, 44.444f},   // 60 >= 60 at the step that sets 50
      {50, 50, 100.0f},    // 50 - 150 is below zero: the first step clears them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotateAngle) + " by " + std::to_string(c.rotateSpeed));
    Scene scene({1, 0, 0, {c.rotateAngle, c.rotateSpeed, 0.5f, 10.0f}});
    scene.Begin();
    ASSERT_TRUE(scene.RunToStep("settling"));
    ASSERT_GT(scene.IcingCount(), 0);
    const int placed = scene.IcingCount();
    float weightBefore = scene.Curl(0);
    ASSERT_TRUE(scene.RunUntil([&] {
      if (scene.IcingCount() == 0) return true;
      weightBefore = scene.Curl(0);
      return false;
    }));
    EXPECT_NEAR(scene.Curl(0), c.weightAtClearing, kTolerance);
    if (c.weightAtClearing < 100.0f) {
      EXPECT_GT(weightBefore, c.weightAtClearing) << "the step before still had them";
    }
    EXPECT_EQ(scene.InUse(), 0) << "back in the pool";
    EXPECT_EQ(scene.cut->IcingDrops(), placed) << "freed drops still count as placed";
    EXPECT_EQ(scene.Step(), "settling");
  }
}

TEST(CakeAnimation_cutTest, TheOneLayerCakeSettlesOnItsSpiralAndPipesTheDollopsAtOnce) {
  Scene scene({1, 2, 1, {20, 10, 0.5f, 0.2f}});
  scene.Begin();
  ASSERT_TRUE(scene.RunToStep("piping"));
  EXPECT_NEAR(scene.Nozzle().transform().position().y, scene.Anchor().y + 0.5f, kTolerance);
  ASSERT_TRUE(scene.RunToStep("settling"));
  EXPECT_TRUE(scene.cakes[0]->activeSelf()) << "shown again to settle";
  ExpectNear(scene.cakes[0]->transform().position(), scene.Anchor() + glm::vec3(0.0f, 0.03f, 0.0f),
             "raised onto the cream");
  EXPECT_NEAR(scene.Curl(0), 100.0f, kTolerance) << "it comes back curled";

  ASSERT_TRUE(scene.RunUntil([&] { return scene.whiteCream[0]->activeSelf(); }));
  // The same step that ends the settle begins the first dollop.
  EXPECT_EQ(scene.Step(), "dollops");
  EXPECT_TRUE(scene.Nozzle().activeSelf());
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("dollop " + std::to_string(k));
    platform::SceneObject* dollop = scene.creams[static_cast<size_t>(k)];
    const glm::vec3 top = dollop->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    ExpectNear(scene.Nozzle().transform().position(), top, "the nozzle over the dollop", 0.02f);
    EXPECT_FALSE(scene.items[0]->activeSelf());
    scene.world.Advance(0.5f - 2 * kFrame);
    ExpectNear(dollop->transform().localScale(), {0.7f, 0.4f, 0.7f}, "growing", 0.02f);
    EXPECT_NEAR(scene.Nozzle().transform().position().y, top.y + 0.2f, 0.02f) << "risen by 0.2";
    scene.world.Advance(2 * kFrame);
    EXPECT_EQ(dollop->transform().localScale(), glm::vec3(0.7f, 0.4f, 0.7f));
  }
  EXPECT_EQ(scene.Step(), "done");

  EXPECT_TRUE(scene.items[0]->activeSelf());
  EXPECT_FALSE(scene.Nozzle().activeSelf());
}

TEST(CakeAnimation_cutTest, WithoutDollopsTheDecorationsStartAsTheLastLayerSettles) {
  Scene scene({2, 0, 2, {20, 10, 0.5f, 0.2f}});
  scene.Begin();
  const glm::vec3 rest0 = scene.items[0]->transform().position() - Scene::kLineUp + scene.Anchor();
  ASSERT_TRUE(scene.RunUntil([&] { return scene.whiteCream[0]->activeSelf(); }));
  EXPECT_EQ(scene.Step(), "done");
  EXPECT_TRUE(scene.whiteCream[1]->activeSelf());
  for (platform::SceneObject* item : scene.items) {
    EXPECT_TRUE(item->activeSelf());
    ExpectNear(item->transform().position(), Scene::kStartItem, "shown at the starting point");
  }
  EXPECT_FALSE(scene.Knife().activeSelf());
  ExpectNear(scene.Knife().transform().position(), scene.knifeRest, "the knife back at rest");
  // Decoration j waits 0.1 (j + 1) s, then flies for a second.
  scene.world.Advance(1.1f - 2 * kFrame);
  EXPECT_GT(glm::length(scene.items[0]->transform().position() - rest0), 1e-3f);
  scene.world.Advance(3 * kFrame);
  ExpectNear(scene.items[0]->transform().position(), rest0, "decoration 0 in place");
}

TEST(CakeAnimation_cutTest, AStrokeStillUnderWayWhenTheCuttingEndsNeverCutsASettledLayer) {
  // A one-second stroke outlasts the cutting of the second layer and the first spiral:
  // it must end unseen rather than bring the knife back onto the settling layers.
  Scene scene({2, 0, 0, {10, 5, 0.5f, 1.0f}});
  scene.Begin();
  ASSERT_TRUE(scene.RunToStep("piping"));
  ASSERT_TRUE(scene.RunToStep("done"));
  const glm::vec3 knife = scene.Knife().transform().position();
  scene.world.Advance(3.0f);
  EXPECT_EQ(scene.Dump()["layers_shown"], 2);
  EXPECT_NEAR(scene.Curl(0), 0.0f, kTolerance);
  EXPECT_NEAR(scene.Curl(1), 0.0f, kTolerance);
  EXPECT_FALSE(scene.Knife().activeSelf());
  ExpectNear(scene.Knife().transform().position(), knife, "the knife stays at rest");
}

TEST(CakeAnimation_cutTest, TheLoopSoundPlaysOnlyWhileTheNozzlePipes) {
  Scene scene({2, 0, 0, {20, 10, 0.5f, 0.2f}});
  scene.Begin();
  for (int spiral = 0; spiral < 2; ++spiral) {
    SCOPED_TRACE("spiral " + std::to_string(spiral));
    ASSERT_TRUE(scene.RunToStep("piping"));
    int loops = 0;
    for (const auto& p : cakes_test::Playing(*scene.sounds)) {
      if (p.index != SoundEffectControl::kIcingNozzle) continue;
      ++loops;
      EXPECT_TRUE(p.loop);
      EXPECT_FLOAT_EQ(p.volume, 0.5f);
      ExpectNear(p.position, scene.Anchor(), "at the cake");
    }
    EXPECT_EQ(loops, 1);
    ASSERT_TRUE(scene.RunToStep("settling"));
    EXPECT_EQ(cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kIcingNozzle), 0);
  }
}

TEST(CakeAnimation_cutTest, ACakeGoneMidStrokeLeavesTheKnifeToEndItsStrokeAndStop) {
  Scene scene({2, 0, 0, {100, 1, 0.5f, 0.5f}});
  scene.Begin();
  ASSERT_TRUE(scene.RunUntil([&] { return scene.Counting(); }));
  const glm::vec3 start = scene.Anchor() + Scene::kKnifeAnchor;
  scene.world.Advance(0.25f);
  scene.world.Destroy(scene.root);
  scene.world.Advance(2.0f);
  ExpectNear(scene.Knife().transform().position(), start - glm::vec3(2.3f, 0.12f, 0.0f),
             "the stroke under way ends; no return, no new stroke");
}

}  // namespace
