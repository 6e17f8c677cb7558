#pragma once
// Characters: the people of the dining room, as templates — four customer looks
// that tell apart at a glance (colour, hair or hat, build) and the waiter with
// his apron and broom. Each is a walker (NavAgent), an animation controller, the
// game's component and a Pose that shows what the controller says. None has a
// collider: nothing taps a person, and a seated one must not hide its table.
#include "platform/scene/World.h"

#include <vector>

namespace content {

constexpr const char* kWaiterTemplate = "Waiter";
constexpr int kCustomerLooks = 4;

// Registers the customer templates ("Customer0..3") and the waiter ("Waiter");
// returns the customer templates.
std::vector<platform::Template> RegisterCharacters(platform::World& world);

}  // namespace content
