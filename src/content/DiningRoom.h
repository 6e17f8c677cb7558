#pragma once
// DiningRoom: where the cakes are served — the counter with its six slots, where
// a finished cake appears standing on a cake stand, the kitchen hatch behind it,
// the twelve dining tables (the first in use, the others bought through a chain
// of markers), the waiter-hiring marker, the door with its queue and the street
// outside, and the dining-room camera (inactive until the view switches), which a
// vertical drag slides along the room. The room's walkable floor is built here.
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
  platform::SceneObject* table = nullptr;         // "Dining/Tables/Table0", in use from the start
  std::vector<platform::SceneObject*> tables;     // "Dining/Tables/Table0..11", each with a DinnerTable
  std::vector<platform::SceneObject*> markers;    // "Dining/Markers/Table1..11", each with an UnlockTable
  platform::SceneObject* hireMarker = nullptr;    // "Dining/HireMarker" with its AddServer
  platform::SceneObject* waiterSpawn = nullptr;   // "Dining/WaiterSpawn": where hired waiters appear
  std::vector<platform::SceneObject*> queue;      // "Dining/Queue/Place0..7", head first
  std::vector<platform::SceneObject*> street;     // "Dining/Street/Point0..2"; customers appear at 1
  std::vector<platform::SceneObject*> visits;     // "Dining/Visits/Spot0..2"
  std::vector<platform::SceneObject*> rests;      // "Dining/Rest/Spot0..1"
};

// Registers the cake stand a served cake stands on ("CounterPlate").
void RegisterCounterPlate(platform::World& world);
// Builds the dining room and its navigation mesh. The waiter template must be
// registered first (the hiring marker makes waiters of it).
DiningRoom BuildDiningRoom(platform::World& world);

}  // namespace content
