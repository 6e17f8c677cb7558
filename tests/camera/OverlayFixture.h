#pragma once
// A developer's overlay as the interface builds it, without the rest of the game:
// a root canvas with CanvasControl, the hand with its idle and pressing pictures,
// and the level-jump field (hidden). Nothing has started until the first frame.
#include "camera/CanvasControl.h"
#include "camera/HandUI.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <memory>

namespace overlay_test {

constexpr float kFrame = 1.0f / 60.0f;

class OverlayFixture : public ::testing::Test {
 protected:
  // `debug`: as the program runs with --debug; `pixels`: the screen.
  // Each call starts a fresh world.
  void Build(bool debug = true, glm::ivec2 pixels = {540, 960}) {
    world = std::make_unique<platform::World>();
    world->debug = debug;
    platform::Input::Of(*world);
    platform::ui::SetScreenSize(*world, pixels);
    platform::World::Build build(*world);
    platform::SceneObject* root = world->CreateObject("Debug");
    root->AddComponent<platform::Canvas>();
    hand = world->CreateObject("Hand", root);
    auto* rect = hand->AddComponent<platform::UiRect>();
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    idle = world->CreateObject("Idle", hand);
    pressed = world->CreateObject("Pressed", hand);
    handUI = hand->AddComponent<HandUI>();
    platform::SceneObject* jump = world->CreateObject("JumpLevel", root);
    jump->AddComponent<platform::UiRect>()->SetSizeDelta({300.0f, 60.0f});
    field = jump->AddComponent<platform::InputField>();
    jump->SetActive(false);
    control = root->AddComponent<CanvasControl>();
    control->handUI = handUI;
    control->jumpLevelUI = field;
  }

  void Push(platform::InputEvent::Type type, glm::vec2 at = glm::vec2(0.0f)) {
    platform::Input::Of(*world).Push({type, at});
  }
  void Key(platform::KeyCode key) {
    platform::InputEvent e{platform::InputEvent::Type::KeyDown};
    e.key = key;
    platform::Input::Of(*world).Push(e);
    e.type = platform::InputEvent::Type::KeyUp;
    platform::Input::Of(*world).Push(e);
  }
  void Frame(float dt = kFrame) { world->Frame(dt); }

  std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
  platform::SceneObject* hand = nullptr;
  platform::SceneObject* idle = nullptr;
  platform::SceneObject* pressed = nullptr;
  HandUI* handUI = nullptr;
  platform::InputField* field = nullptr;
  CanvasControl* control = nullptr;
};

}  // namespace overlay_test
