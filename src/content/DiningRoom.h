#pragma once
// DiningRoom: where the cakes are served — the counter with its six slots, where
// a finished cake appears standing on a cake stand, the first dining table, and
// the dining-room camera (inactive until the view switches), which a vertical
// drag slides along the room.
#include <vector>

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace content {

constexpr const char* kCounterPlateTemplate = "CounterPlate";

struct DiningRoom {
  platform::SceneObject* root = nullptr;          // "Dining"
  platform::SceneObject* camera = nullptr;        // "Dining/Camera" with its CameraControl, inactive at start
  std::vector<platform::SceneObject*> slots;      // "Dining/Counter/Slot0..5", each with a CakeAnchor
  platform::SceneObject* table = nullptr;         // "Dining/Tables/Table0" (its look; it serves later)
};

// Registers the cake stand a served cake stands on ("CounterPlate").
void RegisterCounterPlate(platform::World& world);
// Builds the dining room.
DiningRoom BuildDiningRoom(platform::World& world);

}  // namespace content
