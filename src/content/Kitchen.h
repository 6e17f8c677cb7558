#pragma once
// Kitchen: the room where cakes are made — the sliding table with the plates of
// the line-up, the stepped worktops with the working station and the eight for
// sale, the shelves with the shop display and the topping jar the decorations come
// from, and the kitchen camera.
#include "content/CakeKinds.h"

#include <vector>

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace content {

struct Kitchen {
  platform::SceneObject* root = nullptr;            // "Kitchen"
  platform::SceneObject* camera = nullptr;          // "Kitchen/Camera", active at start
  platform::SceneObject* table = nullptr;           // "Kitchen/Table": TableScript and its collider
  platform::SceneObject* anchor = nullptr;          // "Kitchen/Table/Anchor": slot 0 of the line-up
  std::vector<platform::SceneObject*> plates;       // "Kitchen/Plates/Plate0..3", in slot order
  platform::SceneObject* station = nullptr;         // "Kitchen/Stations/Station0", the working one
  // "Kitchen/Stations/Marker0..7": the stations for sale, by level; each gives way to
  // "Kitchen/Stations/Station1..8" when bought (markers 4 and 7 to special ones).
  std::vector<platform::SceneObject*> markers;
  platform::SceneObject* shopDisplay = nullptr;     // "Kitchen/Shop/Display": pops on arrivals
  platform::SceneObject* shopPoint = nullptr;       // "Kitchen/Shop/Point": where plates and cakes fly
  platform::SceneObject* decorationStart = nullptr; // "Kitchen/ToppingJar/Spout"
};

// Builds the kitchen; the plates placed in the row are made from `kinds`' base kinds.
Kitchen BuildKitchen(platform::World& world, const CakeKinds& kinds);

}  // namespace content
