#pragma once
// Traffic: the cars that pass on the road beyond the dining room's street wall,
// seen through its windows and door — four looks, and a start point at each end
// of the street, one per lane, facing the way its lane drives.
#include "platform/scene/World.h"

#include <glm/vec3.hpp>

#include <vector>

namespace platform {
class SceneObject;
}

class BackgroundControl;

namespace content {

// Where the cars start, from the dining origin: the near lane drives right (as the
// room's camera sees it), the far lane left; both ends lie beyond what the windows show.
constexpr float kTrafficStartX = 40.0f;  // half a car's drive, so that each drive is centred on the door
struct CarStart {
  glm::vec3 at;
  float yaw;  // degrees about up: 0 drives towards +x, 180 towards -x
};

// Registers the car looks ("Hatchback", "Van", "Bus", "BubbleCar"), each with a CarScript; returns them in order.
std::vector<platform::Template> RegisterCars(platform::World& world);
// The start points of the two lanes, near lane first.
std::vector<CarStart> CarStarts();
// The traffic "Dining/Traffic": its controller with `cars`, and its start points "Dining/Traffic/Start0..1".
BackgroundControl* BuildTraffic(platform::World& world, platform::SceneObject* diningRoot,
                                const std::vector<platform::Template>& cars);

}  // namespace content
