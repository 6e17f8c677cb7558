#pragma once
// A small kitchen for the game's tests: a camera looking along +z, the game
// manager with its anchor, display point and two views, plate templates whose
// cakes record what they are asked, stations, and taps and drags that take the
// real input path (press → ray from the camera → the object's handlers).
#include "cakes/Animation_Base.h"
#include "game/GameManager.h"
#include "game/Guide.h"
#include "kitchen/CakePlate.h"
#include "kitchen/PlateScript.h"
#include "kitchen/TableScript.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace gametest {

constexpr float kFrame = 1.0f / 60.0f;

// A cake that only records the calls the line-up and the stations make.
class TestCake : public Animation_Base {
 public:
  const char* ClassName() const override { return "TestCake"; }
  void StartAnimation(platform::SceneObject* plate) override {
    ++starts;
    startedOn = plate;
  }
  void MoveToUi(glm::vec3 target) override {
    ++sends;
    sentTo = target;
  }

  int starts = 0;
  platform::Ref<platform::SceneObject> startedOn;
  int sends = 0;
  glm::vec3 sentTo{0.0f};
};

// Records the world position of its object after every frame's updates and tweens.
class PositionProbe : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "PositionProbe"; }
  std::shared_ptr<std::vector<glm::vec3>> seen = std::make_shared<std::vector<glm::vec3>>();

 protected:
  void LateUpdate() override { seen->push_back(transform().position()); }
};

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                       const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class GameFixture : public ::testing::Test {
 protected:
  static constexpr glm::vec3 kCameraAt{3.0f, 1.0f, -30.0f};  // sees x from about −6 to 12 at z = 0
  static constexpr glm::vec3 kShopPoint{10.0f, 6.0f, 0.0f};
  static constexpr glm::vec3 kDiningCameraAt{100.0f, 10.0f, -30.0f};

  explicit GameFixture(platform::Store* store = nullptr) : world(store) {
    platform::Input::Of(world);
    platform::SceneObject* eye = world.CreateObject("KitchenCamera");
    eye->transform().SetPosition(kCameraAt);
    camera = eye->AddComponent<platform::Camera>();
  }

  // --- templates -------------------------------------------------------------------------
  // A plate template: collider, PlateScript, outline (off), a "Price" label child and a
  // "Cake" child with a TestCake of `moneyIndex`.
  platform::Template PlateTemplate(const std::string& name, int moneyIndex, bool special = false) {
    world.RegisterTemplate(name, [name, moneyIndex, special](platform::World& w) {
      platform::SceneObject* plate = w.CreateObject(name);
      plate->AddComponent<platform::BoxCollider>()->size = {1.0f, 0.5f, 1.0f};
      platform::SceneObject* price = w.CreateObject("Price", plate);
      price->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
      auto* script = plate->AddComponent<PlateScript>();
      script->text = price->AddComponent<platform::TextLabel3D>();
      plate->AddComponent<platform::Outline>()->SetEnabled(false);
      platform::SceneObject* cake = w.CreateObject("Cake", plate);
      cake->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
      auto* animation = cake->AddComponent<TestCake>();
      animation->MoneyIndex = moneyIndex;
      animation->special = special;
      return plate;
    });
    return platform::Template{name};
  }

  // --- the manager ------------------------------------------------------------------------
  // The manager with its points and views, `placed` plates of `placedTemplate` in slots
  // 0.., and `kinds` as its available kinds. Nothing has started yet.
  GameManager* MakeManager(int placed, const std::vector<platform::Template>& kinds,
                           const std::vector<platform::Template>& locked = {}) {
    platform::World::Build build(world);
    platform::SceneObject* object = world.CreateObject("GameManager");
    manager = object->AddComponent<GameManager>();
    manager->CakePlate_Anchor = world.CreateObject("Anchor");
    platform::SceneObject* shopPoint = world.CreateObject("CakeUi");
    shopPoint->transform().SetPosition(kShopPoint);
    manager->CakeUi = shopPoint;
    manager->ShopUi = world.CreateObject("ShopUi");
    manager->ShopUi->transform().SetLocalScale(glm::vec3(GameManager::kShopPopScale));
    manager->MoneyUi = world.CreateObject("MoneyUi");
    platform::SceneObject* dining = world.CreateObject("DiningCamera");
    dining->transform().SetPosition(kDiningCameraAt);
    dining->AddComponent<platform::Camera>();
    dining->SetActive(false);
    manager->AllCamera = {&camera->gameObject(), dining};
    platform::SceneObject* kitchenCanvas = world.CreateObject("KitchenCanvas");
    platform::SceneObject* diningCanvas = world.CreateObject("DiningCanvas");
    diningCanvas->SetActive(false);
    manager->AllCanvas = {kitchenCanvas, diningCanvas};
    manager->CakePrefab = kinds;
    manager->CakeLock = locked;
    for (int i = 0; i < placed; ++i) {
      platform::SceneObject* plate = world.Instantiate(kinds.at(0));
      plate->transform().SetPosition({GameManager::kSlotSpacing * static_cast<float>(i), 0.0f, 0.0f});
      manager->Cake_WaitMade.emplace_back(plate);
    }
    return manager;
  }

  // A station at `position` with its tools, countdown display, ring and ready effect.
  CakePlate* MakeStation(const char* name, glm::vec3 position, bool special = false) {
    platform::World::Build build(world);
    platform::SceneObject* object = world.CreateObject(name);
    object->transform().SetPosition(position);
    object->AddComponent<platform::BoxCollider>()->size = {2.0f, 1.0f, 2.0f};
    auto* station = object->AddComponent<CakePlate>();
    station->Special = special;
    auto part = [&](const char* partName, glm::vec3 local) {
      platform::SceneObject* o = world.CreateObject(partName, object);
      o->transform().SetLocalPosition(local);
      return o;
    };
    station->Anchor_cake = part("Anchor", {0.0f, 0.5f, 0.0f});
    station->Knife = part("Knife", {-1.0f, 1.0f, 0.0f});
    station->Cream = part("Cream", {0.0f, 2.0f, 0.0f});
    station->Brush = part("Brush", {1.0f, 1.0f, 0.0f});
    station->Slider = part("Slider", {0.0f, -1.0f, 0.0f});
    station->Slider->SetActive(false);
    station->sprite = part("Ring", {0.0f, -1.2f, 0.0f})->AddComponent<platform::SpriteRenderer>();
    station->Particle = part("Particle", {0.0f, 1.5f, 0.0f});
    station->Particle->SetActive(false);
    return station;
  }

  // The tutorial with five hidden hints.
  Guide* MakeGuide() {
    platform::World::Build build(world);
    Guide* guide = world.CreateObject("Guide")->AddComponent<Guide>();
    for (int i = 0; i < 5; ++i) {
      platform::SceneObject* hint = world.CreateObject("Hint" + std::to_string(i), &guide->gameObject());
      hint->SetActive(false);
      guide->AllImage.emplace_back(hint);
    }
    return guide;
  }

  // A full-screen on-screen control that takes the pointer.
  platform::SceneObject* MakeScreenCover() {
    auto* canvas = world.CreateObject("UI")->AddComponent<platform::Canvas>();
    platform::SceneObject* cover = world.CreateObject("Cover", &canvas->gameObject());
    auto* rect = cover->AddComponent<platform::UiRect>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    cover->AddComponent<platform::Image>();
    return cover;
  }

  // --- input --------------------------------------------------------------------------------
  glm::vec2 PixelOf(const glm::vec3& point) {
    return glm::vec2(camera->WorldToScreenPoint(point, platform::ui::ScreenSize(world)));
  }
  // A press on the object and its release in the next frame (two frames).
  void Tap(platform::SceneObject& object) {
    const glm::vec2 pixel = PixelOf(object.transform().position());
    auto& input = platform::Input::Of(world);
    input.Push({platform::InputEvent::Type::PointerDown, pixel});
    world.Frame(kFrame);
    input.Push({platform::InputEvent::Type::PointerUp, pixel});
    world.Frame(kFrame);
  }
  // A press on the object, then `frames` frames moving the pointer `pixelsPerFrame`
  // sideways, then the release.
  void Drag(platform::SceneObject& object, float pixelsPerFrame, int frames) {
    glm::vec2 pixel = PixelOf(object.transform().position());
    auto& input = platform::Input::Of(world);
    input.Push({platform::InputEvent::Type::PointerDown, pixel});
    world.Frame(kFrame);
    for (int i = 0; i < frames; ++i) {
      pixel.x += pixelsPerFrame;
      input.Push({platform::InputEvent::Type::PointerMove, pixel});
      world.Frame(kFrame);
    }
    input.Push({platform::InputEvent::Type::PointerUp, pixel});
    world.Frame(kFrame);
  }
  void PressKey(platform::KeyCode key) {
    platform::InputEvent down{platform::InputEvent::Type::KeyDown};
    down.key = key;
    platform::InputEvent up = down;
    up.type = platform::InputEvent::Type::KeyUp;
    auto& input = platform::Input::Of(world);
    input.Push(down);
    world.Frame(kFrame);
    input.Push(up);
    world.Frame(kFrame);
  }

  // --- reading ------------------------------------------------------------------------------
  static TestCake* CakeOf(platform::SceneObject* plate) {
    return plate ? plate->GetComponentInChildren<TestCake>(true) : nullptr;
  }
  static bool Outlined(platform::SceneObject* plate) {
    auto* outline = plate ? plate->GetComponent<platform::Outline>() : nullptr;
    return outline && outline->enabled();
  }
  template <typename C>
  static nlohmann::json Dump(const C& component) {
    nlohmann::json state;
    component.DumpState(state);
    return state;
  }
  platform::SceneObject* Row(size_t i) const { return manager->Cake_WaitMade.at(i).get(); }

  platform::World world;
  platform::Camera* camera = nullptr;
  GameManager* manager = nullptr;
};

}  // namespace gametest
