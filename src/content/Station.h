#pragma once
// Station: a cooking station of the kitchen — a turntable on the worktop with
// its landing point, its tools (knife, cream nozzle, brush; hidden until an
// animation borrows them), its countdown ring and its ready sparkle.
#include <glm/vec3.hpp>

#include <string>

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace content {

struct StationParams {
  std::string name = "Station0";
  glm::vec3 position{0.0f};  // world: the foot of the turntable on the worktop
  bool special = false;      // takes special cakes too (a gold board tells it apart)
};

// A station under `parent` (Kitchen/Stations), with its CakePlate set up.
platform::SceneObject* BuildStation(platform::World& world, platform::SceneObject* parent,
                                    const StationParams& params);

// Puts up the station of the first special marker still standing, as a purchase
// would but for nothing (for scenes that test special cakes); the station, or null
// when there is no such marker.
platform::SceneObject* AddSpecialStation(platform::World& world);

}  // namespace content
