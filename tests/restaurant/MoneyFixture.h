#pragma once
// A small dining room for the money tests: the two views (cameras and canvases)
// switched by a game manager, the money counter on the root canvas, the coin burst
// template, a money pool whose objects carry MoneyScript, a sound controller with
// a clip per index, and taps that take the real input path through the dining camera.
#include "cakes/CakesFixture.h"
#include "cakes/ItemManager.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameStats.h"
#include "restaurant/MoneyEffectFactory.h"
#include "restaurant/MoneyRewardEffect.h"
#include "restaurant/MoneyScript.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>

namespace money_test {

constexpr float kFrame = cakes_test::kFrame;

// A full-screen canvas below `parent` (a room's canvas), or a root canvas without parent.
inline platform::SceneObject* MakeCanvas(platform::World& world, const char* name, platform::SceneObject* parent) {
  platform::SceneObject* o = world.CreateObject(name, parent);
  auto* canvas = o->AddComponent<platform::Canvas>();
  if (parent) {
    canvas->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    canvas->SetSizeDelta({0.0f, 0.0f});
  }
  return o;
}

// The coin burst: an empty control with the effect and one coin image as its first child.
inline void RegisterCoinTemplate(platform::World& world) {
  world.RegisterTemplate(MoneyEffectFactory::kTemplatePath, [](platform::World& w) {
    platform::SceneObject* effect = w.CreateObject("CoinRewardEffect");
    effect->AddComponent<platform::UiRect>()->SetSizeDelta({0.0f, 0.0f});
    effect->AddComponent<MoneyRewardEffect>();
    platform::SceneObject* coin = w.CreateObject("Coin", effect);
    coin->AddComponent<platform::UiRect>()->SetSizeDelta({40.0f, 40.0f});
    coin->AddComponent<platform::Image>()->raycastTarget = false;
    return effect;
  });
}

class MoneyFixture : public ::testing::Test {
 protected:
  static constexpr glm::vec3 kDiningCameraAt{100.0f, 3.0f, -16.0f};
  static constexpr glm::vec3 kTableAt{100.0f, 0.0f, 0.0f};
  static constexpr glm::vec2 kCounterAt{120.0f, -60.0f};  // from the screen's top-left corner

  explicit MoneyFixture(platform::Store* store = nullptr) : world(store) {
    platform::Input::Of(world);
    platform::World::Build build(world);
    sounds = cakes_test::AddSoundControl(world, 0.5f);

    platform::SceneObject* ui = MakeCanvas(world, "UI", nullptr);
    platform::SceneObject* kitchenCanvas = MakeCanvas(world, "Kitchen", ui);
    diningCanvas = MakeCanvas(world, "Dining", ui);
    diningCanvas->SetActive(false);
    counter = world.CreateObject("Money", ui);
    auto* rect = counter->AddComponent<platform::UiRect>();
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetAnchoredPosition(kCounterAt);

    platform::SceneObject* kitchenCamera = world.CreateObject("KitchenCamera");
    kitchenCamera->AddComponent<platform::Camera>();
    platform::SceneObject* diningEye = world.CreateObject("DiningCamera");
    diningEye->transform().SetPosition(kDiningCameraAt);
    diningCamera = diningEye->AddComponent<platform::Camera>();
    diningEye->SetActive(false);

    manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->AllCamera = {kitchenCamera, diningEye};
    manager->AllCanvas = {kitchenCanvas, diningCanvas};
    manager->MoneyUi = counter;

    world.RegisterTemplate("Money", [](platform::World& w) {
      platform::SceneObject* o = w.CreateObject("Money");
      o->AddComponent<platform::BoxCollider>()->size = {0.9f, 0.5f, 0.9f};
      o->AddComponent<MoneyScript>();
      return o;
    });
    items = world.CreateObject("ItemManager")->AddComponent<ItemManager>();
    items->MoneyPrefab = platform::Template{"Money"};
    RegisterCoinTemplate(world);
    table = world.CreateObject("Table");
    table->transform().SetPosition(kTableAt);
  }

  // Starts the scene and shows the dining room.
  void SetUp() override {
    world.Frame(kFrame);
    manager->ChangeScene();
    world.Frame(kFrame);
  }

  // Money for a cake of money index `index`, dropped on the table at `at` as a table drops it.
  MoneyScript* Drop(int index, glm::vec3 at = kTableAt) {
    platform::SceneObject* money = items->GetMoney();
    money->SetActive(true);
    money->transform().SetPosition(at);
    auto* script = money->GetComponent<MoneyScript>();
    script->Init(index, table);
    return script;
  }

  glm::vec2 PixelOf(const glm::vec3& point) {
    return glm::vec2(diningCamera->WorldToScreenPoint(point, platform::ui::ScreenSize(world)));
  }
  // A press on the point and its release in the next frame; returns the time of the press's frame.
  float TapAt(const glm::vec3& point) {
    const glm::vec2 pixel = PixelOf(point);
    auto& input = platform::Input::Of(world);
    input.Push({platform::InputEvent::Type::PointerDown, pixel});
    world.Frame(kFrame);
    const float pressed = world.time();
    input.Push({platform::InputEvent::Type::PointerUp, pixel});
    world.Frame(kFrame);
    return pressed;
  }
  float Tap(const MoneyScript& money) { return TapAt(money.transform().position()); }

  // Frames until `seconds` of game time have passed since `since`.
  void RunUntil(float since, float seconds) {
    while (world.time() < since + seconds - kFrame * 0.5f) world.Frame(kFrame);
  }
  // Frames until the saved money differs from `before`; the time of that frame, or -1 after `limit` s.
  float TimeMoneyRises(float before, float limit) {
    const float end = world.time() + limit;
    while (world.time() < end) {
      world.Frame(kFrame);
      if (GameData::PlayerMoney() != before) return world.time();
    }
    return -1.0f;
  }

  size_t Effects() const { return world.FindComponents<MoneyRewardEffect>().size(); }
  const GameStats& stats() { return GameStats::Of(world); }

  platform::World world;
  SoundEffectControl* sounds = nullptr;
  GameManager* manager = nullptr;
  ItemManager* items = nullptr;
  platform::Camera* diningCamera = nullptr;
  platform::SceneObject* diningCanvas = nullptr;
  platform::SceneObject* counter = nullptr;
  platform::SceneObject* table = nullptr;
};

}  // namespace money_test
