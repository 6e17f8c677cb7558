#pragma once
// Interface: the on-screen part of the scene. One root canvas "UI" holds what
// both rooms show (money counter, level bar, view button) and one nested canvas
// per room ("UI/Kitchen", "UI/Dining"), which the game manager switches with the
// cameras; the tutorial's hints live on the canvas of the room they point into. The
// coin bursts fly on "UI/Dining"; the level-up pop-up shows on the root, over both.
// The settings' gear and panel, "UI/Settings" (content/SettingsUi.h), lie over both
// rooms and the pop-up. With --debug the developer's overlay "UI/Debug" lies over everything.
#include "platform/scene/World.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace content {

constexpr int kHintCount = 5;

// Where each hint points: canvas units of the 540×960 screen from its centre.
struct HintTargets {
  glm::vec2 station{0.0f};      // hint 0: start, and later send, the cake
  glm::vec2 counterSlot{0.0f};  // hint 2: pick the cake up from the counter
  glm::vec2 table{0.0f};        // hint 3: serve it
  glm::vec2 hireMarker{0.0f};   // hint 4: hire a waiter
};

struct Interface {
  platform::SceneObject* root = nullptr;           // "UI": the root canvas, carrying the tutorial
  platform::SceneObject* kitchenCanvas = nullptr;  // "UI/Kitchen", shown at start
  platform::SceneObject* diningCanvas = nullptr;   // "UI/Dining", hidden at start
  platform::SceneObject* money = nullptr;          // "UI/Money": the counter coins fly to
  platform::SceneObject* viewButton = nullptr;     // "UI/ViewButton"
  // "UI/Kitchen/PlateShop": PlateUiControl; its child "Button" (UI/Kitchen/PlateShop/Button)
  // buys one more line-up plate and shows only while the player can pay it.
  platform::SceneObject* plateShop = nullptr;
  // "UI/Network": InternetDetect; its child "Card" (UI/Network/Card) is the offline notice,
  // hidden while connected.
  platform::SceneObject* network = nullptr;
  platform::SceneObject* levelUp = nullptr;        // "UI/LevelUp": the level-up pop-up, hidden
  std::array<platform::SceneObject*, kHintCount> hints{};  // hidden; the tutorial shows them
};

// Builds the interface with the game's components on it (Guide, Money_Ui, Progress,
// UulockUi, PlateUiControl) and the view button wired to the game manager, and registers the coin
// burst's template. `lockable`: the lockable kinds in unlock order, each pictured in the
// level-up pop-up after the free plate.
Interface BuildInterface(platform::World& world, const HintTargets& targets,
                         const std::vector<platform::Template>& lockable);

}  // namespace content
