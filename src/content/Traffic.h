#pragma once
// Traffic: the cars that pass on the road beyond the dining room's street wall,
// seen through its windows and door — four looks, and a start point at each end
// of the street, one per lane, facing the way its lane drives.
#include "platform/scene/World.h"

#include <vector>

namespace platform {
class SceneObject;
}

class BackgroundControl;

namespace content {

// Registers the car looks ("Hatchback", "Van", "Bus", "BubbleCar"), each with a CarScript; returns them in order.
std::vector<platform::Template> RegisterCars(platform::World& world);
// The traffic "Dining/Traffic": its controller with `cars`, and its start points "Dining/Traffic/Start0..1".
BackgroundControl* BuildTraffic(platform::World& world, platform::SceneObject* diningRoot,
                                const std::vector<platform::Template>& cars);

}  // namespace content
