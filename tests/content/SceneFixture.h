#pragma once
// A world with the game's whole scene, driven the way a finger drives it: taps
// and drags enter as input events at the pixels where the named objects show.
#include "content/Content.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace content::testing {

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = platform::Clock::kHeadlessFrameTime;

  // `saved` writes what an earlier game left in the store, before the scene is built.
  explicit SceneFixture(const std::function<void()>& saved = {}) {
    platform::Input::Of(world);  // input first, as the program has it
    if (saved) saved();
    BuildScene(world);
    world.Frame(kFrame);
  }

  platform::SceneObject* Find(const std::string& path) const { return world.Find(path); }

  // Where a world point shows through the active camera (pixels, origin top left).
  glm::vec2 PixelOf(const glm::vec3& point) {
    platform::Camera* camera = platform::Camera::Active(world);
    EXPECT_NE(camera, nullptr);
    return camera ? glm::vec2(camera->WorldToScreenPoint(point, platform::ui::ScreenSize(world))) : glm::vec2(-1.0f);
  }

  // The middle of an object's collider on screen: where a finger aims.
  glm::vec2 PixelOf(const std::string& path) {
    platform::SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return glm::vec2(-1.0f);
    glm::vec3 centre = o->transform().position();
    if (auto* collider = o->GetComponent<platform::Collider>())
      centre = o->transform().TransformPoint(collider->Shape().center);
    return PixelOf(centre);
  }

  void TapAt(glm::vec2 pixel) {
    platform::Input::Of(world).Push({platform::InputEvent::Type::PointerDown, pixel});
    world.Frame(kFrame);
    platform::Input::Of(world).Push({platform::InputEvent::Type::PointerUp, pixel});
    world.Frame(kFrame);
  }
  void Tap(const std::string& path) { TapAt(PixelOf(path)); }
  void TapUi(const std::string& path) {
    platform::SceneObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    auto centre = platform::ui::ControlCenter(world, *o);
    ASSERT_TRUE(centre.has_value()) << path;
    TapAt(*centre);
  }

  // Presses on the object and moves by `by` pixels over `frames` frames, then lets go.
  void Drag(const std::string& path, glm::vec2 by, int frames) {
    const glm::vec2 from = PixelOf(path);
    platform::Input& input = platform::Input::Of(world);
    input.Push({platform::InputEvent::Type::PointerDown, from});
    world.Frame(kFrame);
    for (int i = 1; i <= frames; ++i) {
      input.Push({platform::InputEvent::Type::PointerMove, from + by * (static_cast<float>(i) / frames)});
      world.Frame(kFrame);
    }
    input.Push({platform::InputEvent::Type::PointerUp, from + by});
    world.Frame(kFrame);
  }

  platform::World world;
};

}  // namespace content::testing
