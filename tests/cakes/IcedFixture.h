#pragma once
// A kitchen for the iced cakes' tests: a game manager, the sounds, the icing-drop
// pool, and any number of stations, each with an iced cake of one of the three
// kinds waiting in the line-up. A flat cake is a cylinder whose lid reaches out
// past its side, so that every point of the nozzle's path, the climb from the
// side to the top included, sees cake within reach; a dome cake is a ball round
// its own origin. Their icing layers are a little larger than what the rays hit.
#include "cakes/AddDecorate.h"
#include "cakes/Animation_Base.h"
#include "cakes/CakeAnimation.h"
#include "cakes/CakeAnimation_Color.h"
#include "cakes/CakeAnimation_Sphere.h"
#include "cakes/CakesFixture.h"
#include "cakes/ItemManager.h"
#include "content/Layout.h"

#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweening.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <deque>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace iced_test {

using cakes_test::kFrame;

enum class Iced { Brushed, Colour, Dome };

inline const char* Name(Iced kind) {
  switch (kind) {
    case Iced::Brushed: return "brush-iced";
    case Iced::Colour: return "colour-changing";
    case Iced::Dome: return "dome";
  }
  return "?";
}

constexpr glm::vec3 kStation{6.0f, 1.0f, 2.0f};  // where the first cake is made
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr uint32_t kCakeLayers = 1u << content::layout::kCakeSurfaceLayer;

// The flat cake, from its origin: side from 0.5 below to 0.3 above, radius 0.85; the lid at 0.3.
constexpr float kSideRadius = 0.85f;
constexpr float kSideBelow = 0.5f;
constexpr float kTop = 0.3f;
constexpr float kLidRadius = 1.2f;
// The icing layer just outside the side and over the lid, open below: the brush reaches
// all of it.
constexpr float kLayerRadius = 0.86f;
constexpr float kLayerBelow = 0.25f;
// The dome cake: a ball round its origin.
constexpr float kDomeRadius = 0.5f;
constexpr float kDomeLayerRadius = 0.51f;
constexpr float kRestoreRadius = 0.3f;  // the cakes' `radius`

// A surface of the cake, on the cake layer, that the tools' rays may hit.
inline void AddSurface(platform::World& world, platform::SceneObject* cake, const std::string& name,
                       platform::Mesh mesh, glm::vec3 at) {
  platform::SceneObject* surface = world.CreateObject(name, cake);
  surface->layer = content::layout::kCakeSurfaceLayer;
  surface->transform().SetLocalPosition(at);
  surface->AddComponent<platform::MeshCollider>()->sharedMesh = std::make_shared<platform::Mesh>(std::move(mesh));
}

inline platform::MeshFilter* AddLayer(platform::World& world, platform::SceneObject* cake, platform::Mesh mesh,
                                      glm::vec3 at) {
  platform::SceneObject* icing = world.CreateObject("IcingLayer", cake);
  icing->transform().SetLocalPosition(at);
  auto* filter = icing->AddComponent<platform::MeshFilter>();
  filter->sharedMesh = std::make_shared<platform::Mesh>(std::move(mesh));
  icing->AddComponent<platform::MeshRenderer>()->SetMaterial(std::make_shared<platform::Material>("layer"));
  return filter;
}

// The drop pool with its template: a small object with one mesh renderer.
inline ItemManager* AddIcingPool(platform::World& world) {
  world.RegisterTemplate("Icing", [](platform::World& w) {
    platform::SceneObject* drop = w.CreateObject("Icing");
    drop->AddComponent<platform::MeshRenderer>();
    return drop;
  });
  auto* manager = world.CreateObject("Items")->AddComponent<ItemManager>();
  manager->IcingPrefab = platform::Template{"Icing"};
  return manager;
}

struct IcedCake {
  Iced kind = Iced::Brushed;
  Animation_Base* animation = nullptr;
  platform::SceneObject* root = nullptr;
  platform::MeshFilter* layer = nullptr;
  std::vector<platform::SceneObject*> decorations;
  cakes_test::Station station;
  platform::MaterialPtr icing;

  platform::SceneObject* nozzle() const { return station.plate->Cream.get(); }
  platform::SceneObject* brush() const { return station.plate->Brush.get(); }
  std::string step() const { return animation->SequenceStep(); }
  nlohmann::json dump() const {
    nlohmann::json out;
    animation->DumpState(out);
    return out;
  }
  float angle() const { return dump()["angle"].get<float>(); }
  int usedIcing() const { return dump()["UsedIcing"].get<int>(); }
  // Where the cake is made: the station's landing point.
  glm::vec3 made() const { return station.plate->Anchor_cake->transform().position(); }
};

class IcedScene {
 public:
  static constexpr glm::vec3 kLineUp{-3.0f, 1.0f, -4.0f};
  static constexpr glm::vec3 kStartItem{-5.0f, 4.0f, 0.0f};
  static constexpr float kNeedTime = 30.0f;  // the countdown outlasts every sequence

  IcedScene() {
    cakes_test::ManagerPoints points;
    points.startItem = kStartItem;
    cakes_test::AddGameManager(world, points);
    sounds = cakes_test::AddSoundControl(world);
    pool = AddIcingPool(world);
  }

  // A station at `stationAt` with a cake of `kind` waiting in the line-up; the station is
  // `kitchenStation` (one of the kitchen's own, made by content::BuildStation) when given.
  IcedCake& Add(Iced kind, glm::vec3 stationAt, int decorations = 2, platform::SceneObject* kitchenStation = nullptr) {
    IcedCake c;
    c.kind = kind;
    if (kitchenStation) {
      c.station.object = kitchenStation;
      c.station.plate = kitchenStation->GetComponent<CakePlate>();
      c.station.nozzle = c.station.plate->Cream.get();
      c.station.slider = c.station.plate->Slider.get();
    } else {
      c.station = cakes_test::AddStation(world, stationAt);
      c.station.plate->Brush->SetActive(false);
    }
    platform::World::Build build(world);
    const std::string n = std::to_string(cakes.size());
    c.root = world.CreateObject("Cake" + n);
    c.root->transform().SetPosition(kLineUp + glm::vec3(3.0f * static_cast<float>(cakes.size()), 0.0f, 0.0f));
    if (kind == Iced::Dome) {
      AddSurface(world, c.root, "Dome", platform::MeshKit::Sphere({.radius = kDomeRadius, .segments = 32, .rings = 16}),
                 glm::vec3(0.0f));
      c.layer = AddLayer(world, c.root,
                         platform::MeshKit::Sphere({.radius = kDomeLayerRadius, .segments = 24, .rings = 12}),
                         glm::vec3(0.0f));
    } else {
      AddSurface(world, c.root, "Side",
                 platform::MeshKit::Cylinder({.radius = kSideRadius, .height = kTop + kSideBelow, .segments = 48}),
                 {0.0f, -kSideBelow, 0.0f});
      AddSurface(world, c.root, "Lid", platform::MeshKit::Disc({.radius = kLidRadius, .segments = 48}),
                 {0.0f, kTop, 0.0f});
      c.layer = AddLayer(world, c.root,
                         platform::MeshKit::Cylinder({.radius = kLayerRadius, .height = kTop + kLayerBelow + 0.01f,
                                                      .segments = 24, .capBottom = false}),
                         {0.0f, -kLayerBelow, 0.0f});
    }
    std::vector<platform::Ref<platform::SceneObject>> flying;
    for (int k = 0; k < decorations; ++k) {
      platform::SceneObject* d = world.CreateObject("Fruit" + std::to_string(k), c.root);
      d->transform().SetLocalPosition({0.2f * static_cast<float>(k), 0.6f, 0.0f});
      d->AddComponent<AddDecorate>();
      d->SetActive(false);
      c.decorations.push_back(d);
      flying.emplace_back(d);
    }
    c.icing = std::make_shared<platform::Material>("icing" + n);
    switch (kind) {
      case Iced::Brushed: c.animation = Configure(c.root->AddComponent<CakeAnimation>(), c, flying); break;
      case Iced::Colour: c.animation = Configure(c.root->AddComponent<CakeAnimation_Color>(), c, flying); break;
      case Iced::Dome: {
        auto* dome = c.root->AddComponent<CakeAnimation_Sphere>();
        dome->CakeLayer = kCakeLayers;
        dome->Items = flying;
        dome->IcingMaterial = c.icing;
        dome->fininalcake = c.layer;
        dome->radius = kRestoreRadius;
        c.animation = dome;
        break;
      }
    }
    c.animation->Coke_NeedTime = kNeedTime;
    cakes.push_back(c);
    return cakes.back();
  }

  // Runs the first frame (starts, pools), then starts every cake on its station; returns that time.
  float Begin() {
    world.Frame(kFrame);
    for (IcedCake& c : cakes) c.animation->StartAnimation(c.station.object);
    begin = world.time();
    return begin;
  }
  float Since() const { return world.time() - begin; }
  // Frames until `done` holds or `limit` seconds have passed since the start; whether it held.
  template <typename Done>
  bool RunUntil(Done done, float limit) {
    while (!done()) {
      if (Since() > limit) return false;
      world.Frame(kFrame);
    }
    return true;
  }
  // Frames until one of them has run a fixed step (a frame of 1/60 s runs at most one).
  void StepOnce() {
    const double before = world.clock().fixedTime;
    while (world.clock().fixedTime == before) world.Frame(kFrame);
  }

  // Starts the first cake and runs it to `step` ("piping" or "brushing"), then stops its
  // tools' own moves (their paths and RotateBrush), so that a tool stays where a test puts it.
  IcedCake& HoldAt(const std::string& step) {
    IcedCake& cake = cakes.front();
    Begin();
    EXPECT_TRUE(RunUntil([&] { return cake.step() == step; }, 12.0f));
    platform::tween::Kill(*cake.nozzle());
    cake.animation->CancelInvoke();
    return cake;
  }
  // Puts `tool` upright at `offset` from the cake and runs one fixed step.
  void StepWith(const IcedCake& cake, platform::SceneObject* tool, glm::vec3 offset) {
    tool->transform().SetPosition(cake.root->transform().position() + offset);
    tool->transform().SetEulerAngles(glm::vec3(0.0f));
    StepOnce();
  }
  // The drop handed out last.
  const platform::SceneObject* LastDrop() const {
    const int n = static_cast<int>(pool->icingPool().size());
    return pool->icingPool()[static_cast<size_t>((pool->icingIndex() + n - 1) % n)].get();
  }

  platform::World world;
  SoundEffectControl* sounds = nullptr;
  ItemManager* pool = nullptr;
  std::deque<IcedCake> cakes;  // a deque: Add hands out references that must stay put
  float begin = 0.0f;

 private:
  template <typename A>
  static A* Configure(A* a, const IcedCake& c, const std::vector<platform::Ref<platform::SceneObject>>& flying) {
    a->cakelayer = kCakeLayers;
    a->Fruits = flying;
    a->IcingMaterial = c.icing;
    a->fininalcake = c.layer;
    a->radius = kRestoreRadius;
    return a;
  }
};

inline int DropsInUse(const ItemManager& pool) {
  int n = 0;
  for (const auto& d : pool.icingPool()) n += d && d->activeInHierarchy();
  return n;
}

// A cake's moments, counted from its start, and the brush's circling.
struct Timeline {
  float landing;          // the flight ends: the nozzle pipes (state 1)
  float changeOfTools;    // the nozzle's path ends: the brush circles (state 2)
  int callsToFirstTurn;   // RotateBrush calls until `angle` is 360
  int callsToCircled;     // ... until it is 720 and the brush leaves on its path
  float firstTurnRadius;  // the brush's distance from the cake's axis on its first turn
  float decorationGap;    // seconds between two decorations' landings
};

constexpr float kRotatePeriod = 0.02f;
constexpr float kBrushPath = 5.0f;
constexpr float kDecorationWait = 0.1f;
constexpr float kDecorationFlight = 1.0f;
constexpr float kMomentTolerance = 2.5f * kFrame;  // a moment falls on the frame that reaches it

inline float Across(glm::vec3 point, glm::vec3 axis) {
  const glm::vec3 d = point - axis;
  return std::sqrt(d.x * d.x + d.z * d.z);
}

// Runs one cake of `kind` from its start to its second decoration's landing and checks
// every moment of its sequence against `expected`.
inline void CheckTimeline(Iced kind, const Timeline& expected) {
  IcedScene scene;
  IcedCake& cake = scene.Add(kind, kStation, 2);
  scene.Begin();
  EXPECT_EQ(cake.step(), "flight");

  auto momentOf = [&](auto holds, float limit) {
    EXPECT_TRUE(scene.RunUntil(holds, limit));
    return scene.Since();
  };
  EXPECT_NEAR(momentOf([&] { return cake.step() == "piping"; }, 2.0f), expected.landing, kMomentTolerance);
  EXPECT_TRUE(cake.nozzle()->activeSelf());
  EXPECT_EQ(cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kIcingNozzle), 1);
  EXPECT_TRUE(cake.station.slider->activeSelf()) << "the countdown starts at the landing";

  const float change = momentOf([&] { return cake.step() == "brushing"; }, 12.0f);
  EXPECT_NEAR(change, expected.changeOfTools, kMomentTolerance);
  EXPECT_FALSE(cake.nozzle()->activeSelf());
  EXPECT_TRUE(cake.brush()->activeSelf());
  EXPECT_EQ(cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kIcingNozzle), 0);
  EXPECT_EQ(cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kBrush), 1);
  EXPECT_GT(cake.usedIcing(), 0) << "the drops stay while the brush works";

  // The circling: at its first radius until `angle` is 360, then 0.1 further out, once.
  const glm::vec3 p = cake.root->transform().position();
  int stepsOut = 0;
  float lastRadius = expected.firstTurnRadius;
  std::optional<float> firstTurn, circled;
  while (!circled && scene.Since() < 40.0f) {
    scene.world.Frame(kFrame);
    const float a = cake.angle();
    if (a >= 720.0f) {
      circled = scene.Since();
      break;
    }
    const float r = Across(cake.brush()->transform().position(), p);
    if (a >= 360.0f && !firstTurn) firstTurn = scene.Since();
    EXPECT_NEAR(r, a < 360.0f ? expected.firstTurnRadius : expected.firstTurnRadius + 0.1f, 1e-3f) << "angle " << a;
    stepsOut += std::abs(r - lastRadius) > 0.05f;
    lastRadius = r;
  }
  EXPECT_EQ(stepsOut, 1) << "the brush steps out exactly once";
  ASSERT_TRUE(firstTurn);
  ASSERT_TRUE(circled);
  const float firstCall = change + kFrame;  // the first call comes in the frame after the change
  EXPECT_NEAR(*firstTurn, firstCall + kRotatePeriod * static_cast<float>(expected.callsToFirstTurn - 1), kMomentTolerance);
  EXPECT_NEAR(*circled, firstCall + kRotatePeriod * static_cast<float>(expected.callsToCircled - 1), kMomentTolerance);
  EXPECT_FALSE(cake.animation->IsInvoking("RotateBrush")) << "the circling ends at 720";

  const float done = momentOf([&] { return cake.step() == "done"; }, 40.0f);
  EXPECT_NEAR(done, *circled + kBrushPath, kMomentTolerance);
  EXPECT_EQ(cake.usedIcing(), 0);
  EXPECT_EQ(DropsInUse(*scene.pool), 0) << "every drop is back in the pool";
  EXPECT_FALSE(cake.brush()->activeSelf());
  EXPECT_FALSE(cake.nozzle()->activeSelf());
  EXPECT_EQ(cakes_test::CountPlaying(*scene.sounds, SoundEffectControl::kBrush), 0);
  EXPECT_GT(cake.animation->IcingRevealed(), 0.5f);

  // The first lands 1.1 s after the finish; each next one `decorationGap` after the one before.
  std::optional<float> previous;
  for (size_t k = 0; k < cake.decorations.size(); ++k) {
    SCOPED_TRACE("decoration " + std::to_string(k));
    platform::SceneObject* d = cake.decorations[k];
    const glm::vec3 rest = p + glm::vec3(0.2f * static_cast<float>(k), 0.6f, 0.0f);
    const float landed = momentOf([&] { return glm::length(d->transform().position() - rest) < 1e-4f; }, 40.0f);
    if (previous)
      EXPECT_NEAR(landed - *previous, expected.decorationGap, 1.2f * kFrame);
    else
      EXPECT_NEAR(landed, done + kDecorationWait + kDecorationFlight, kMomentTolerance);
    previous = landed;
  }
}

}  // namespace iced_test
