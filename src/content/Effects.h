#pragma once
// Effects: the puffs of the dining room's purchases — "Smoke" where a table is
// bought or a waiter hired by touch, "Buff" for a hire by mouse click. Each plays
// once and removes itself.
#include "platform/scene/World.h"

namespace content {

constexpr const char* kSmokeTemplate = "Smoke";
constexpr const char* kBuffTemplate = "Buff";

// Registers both templates.
void RegisterEffects(platform::World& world);

}  // namespace content
