#pragma once
// Small scene pieces shared by the cake, audio and restaurant tests: a sound
// controller with one clip per sound index, a list of what it is playing, a game
// manager with just the points these components read, and a cooking station
// with its tools.
#include <gtest/gtest.h>

#include "audio/SoundEffectControl.h"
#include "cakes/CreamScript.h"
#include "game/GameManager.h"
#include "kitchen/CakePlate.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace cakes_test {

constexpr int kClipRate = 1000;  // Hz: clip lengths of whole milliseconds come out exact
constexpr float kFrame = platform::Clock::kHeadlessFrameTime;

// Each coordinate within `tolerance` (world units), `what` naming the point in a failure.
inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline platform::AudioClipPtr Clip(const std::string& name, float seconds) {
  return std::make_shared<const platform::AudioClip>(
      name, kClipRate, std::vector<float>(static_cast<size_t>(seconds * kClipRate + 0.5f), 0.1f));
}

// A sound template "Sound": an object with one AudioSource, its repeat flag as given.
inline platform::Template RegisterSoundTemplate(platform::World& world, bool loop = false) {
  const std::string name = loop ? "LoopingSound" : "Sound";
  world.RegisterTemplate(name, [loop, name](platform::World& w) {
    platform::SceneObject* o = w.CreateObject(name);
    o->AddComponent<platform::AudioSource>()->loop = loop;
    return o;
  });
  return platform::Template{name};
}

// A controller with kSoundCount clips "sound0".. of `seconds` each and the sound template.
inline SoundEffectControl* AddSoundControl(platform::World& world, float seconds = 5.0f, bool loop = false) {
  auto* control = world.CreateObject("Sounds")->AddComponent<SoundEffectControl>();
  for (int i = 0; i < SoundEffectControl::kSoundCount; ++i)
    control->AllSounds.push_back(Clip("sound" + std::to_string(i), seconds));
  control->SoundPrefab = RegisterSoundTemplate(world, loop);
  return control;
}

struct Played {
  int index;  // sound index, -1 for a clip not in AllSounds
  glm::vec3 position;
  float volume;
  bool loop;
};

// Every pooled sound object that is sounding now.
inline std::vector<Played> Playing(const SoundEffectControl& control) {
  std::vector<Played> all;
  for (const auto& o : control.soundPool()) {
    if (!o || !o->activeInHierarchy()) continue;
    auto* source = o->GetComponent<platform::AudioSource>();
    if (!source || !source->isPlaying()) continue;
    int index = -1;
    for (size_t i = 0; i < control.AllSounds.size(); ++i)
      if (control.AllSounds[i] == source->clip) index = static_cast<int>(i);
    all.push_back({index, o->transform().position(), source->volume, source->loop});
  }
  return all;
}

inline int CountPlaying(const SoundEffectControl& control, int index) {
  int n = 0;
  for (const Played& p : Playing(control)) n += p.index == index;
  return n;
}

// A game manager with the points the cake components read; the views as the scene starts them.
struct ManagerPoints {
  glm::vec3 startItem{-5.0f, 3.0f, 0.0f};
  glm::vec3 shopUi{8.0f, 6.0f, 0.0f};
  glm::vec3 diningCamera{0.0f, 10.0f, -30.0f};
};

inline GameManager* AddGameManager(platform::World& world, const ManagerPoints& points = {}) {
  platform::SceneObject* startItem = world.CreateObject("StartItem");
  startItem->transform().SetPosition(points.startItem);
  platform::SceneObject* shop = world.CreateObject("ShopUi");
  shop->transform().SetPosition(points.shopUi);
  platform::SceneObject* kitchenCamera = world.CreateObject("KitchenCamera");
  platform::SceneObject* diningCamera = world.CreateObject("DiningCamera");
  diningCamera->transform().SetPosition(points.diningCamera);
  diningCamera->SetActive(false);
  platform::SceneObject* kitchenCanvas = world.CreateObject("KitchenCanvas");
  platform::SceneObject* diningCanvas = world.CreateObject("DiningCanvas");
  diningCanvas->SetActive(false);

  auto* manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
  manager->StartItem = startItem;
  manager->ShopUi = shop;
  manager->CakeUi = shop;
  manager->AllCamera = {kitchenCamera, diningCamera};
  manager->AllCanvas = {kitchenCanvas, diningCanvas};
  return manager;
}

// A cooking station at `position` with its landing point 0.5 above it and a cream nozzle
// (CreamScript; child 0 a two-slot renderer, child 1 a one-slot renderer), hidden like its
// countdown display and ready effect.
struct Station {
  platform::SceneObject* object = nullptr;
  CakePlate* plate = nullptr;
  platform::SceneObject* nozzle = nullptr;
  platform::SceneObject* slider = nullptr;
};

inline platform::SceneObject* AddNozzle(platform::World& world, platform::SceneObject* parent) {
  platform::SceneObject* nozzle = world.CreateObject("Cream", parent);
  nozzle->AddComponent<CreamScript>();
  auto* body = world.CreateObject("Body", nozzle)->AddComponent<platform::MeshRenderer>();
  body->SetMaterials({std::make_shared<platform::Material>("white"), std::make_shared<platform::Material>("white")});
  world.CreateObject("Tip", nozzle)->AddComponent<platform::MeshRenderer>()->SetMaterial(
      std::make_shared<platform::Material>("white"));
  return nozzle;
}

inline Station AddStation(platform::World& world, glm::vec3 position) {
  Station s;
  platform::World::Build build(world);
  s.object = world.CreateObject("Station");
  s.object->transform().SetPosition(position);
  platform::SceneObject* anchor = world.CreateObject("Anchor_cake", s.object);
  anchor->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  s.nozzle = AddNozzle(world, s.object);
  s.nozzle->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  s.nozzle->SetActive(false);
  s.slider = world.CreateObject("Slider", s.object);
  s.slider->SetActive(false);
  platform::SceneObject* ring = world.CreateObject("Ring", s.slider);
  platform::SceneObject* particle = world.CreateObject("Particle", s.object);
  particle->SetActive(false);

  s.plate = s.object->AddComponent<CakePlate>();
  s.plate->Anchor_cake = anchor;
  s.plate->Cream = s.nozzle;
  s.plate->Knife = world.CreateObject("Knife", s.object);
  s.plate->Brush = world.CreateObject("Brush", s.object);
  s.plate->Slider = s.slider;
  s.plate->Particle = particle;
  s.plate->sprite = ring->AddComponent<platform::SpriteRenderer>();
  return s;
}

}  // namespace cakes_test
