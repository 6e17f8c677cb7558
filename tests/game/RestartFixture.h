#pragma once
// A world over a store that outlives it, so that Restart() is the next start of the
// game: the scene is built again by the test's own Build(), over what the last run
// saved. A camera looks at it, and taps take the real input path.
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <memory>

namespace restart_test {

constexpr float kFrame = 1.0f / 60.0f;

class RestartFixture : public ::testing::Test {
 protected:
  RestartFixture() : store(platform::Store::OpenMemory()) {}

  // A fresh world over the same store, with the same scene; nothing has started yet.
  void Restart() {
    world.reset();
    Build();
  }
  // The scene of the test, in `world` (made by NewWorld).
  virtual void Build() = 0;

  // A fresh world over the store with input and a camera at `cameraAt`.
  void NewWorld(const glm::vec3& cameraAt) {
    world = std::make_unique<platform::World>(store.get());
    platform::Input::Of(*world);
    platform::SceneObject* eye = world->CreateObject("Camera");
    eye->transform().SetPosition(cameraAt);
    camera = eye->AddComponent<platform::Camera>();
  }

  // A press on the object by mouse, or by a finger (whose touch, as on a phone, also
  // moves the pointer), and its release in the next frame.
  void Tap(const platform::SceneObject& object, bool finger = false) {
    platform::World& w = *world;
    const glm::vec2 pixel(camera->WorldToScreenPoint(object.transform().position(), platform::ui::ScreenSize(w)));
    auto& input = platform::Input::Of(w);
    if (finger) input.Push({platform::InputEvent::Type::TouchDown, pixel});
    input.Push({platform::InputEvent::Type::PointerDown, pixel});
    w.Frame(kFrame);
    input.Push({platform::InputEvent::Type::PointerUp, pixel});
    if (finger) input.Push({platform::InputEvent::Type::TouchUp, pixel});
    w.Frame(kFrame);
  }

  std::unique_ptr<platform::Store> store;
  std::unique_ptr<platform::World> world;
  platform::Camera* camera = nullptr;
};

}  // namespace restart_test
