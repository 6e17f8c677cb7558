/*
 * Creates a world's navigation on first request and moves its crowd by the fixed step.
 */
#include "platform/nav/NavSystem.h"

#include "platform/time/Clock.h"

namespace platform {

NavSystem::NavSystem(World& world) : mesh_(world.random()), crowd_(mesh_) {}

NavSystem& NavSystem::Of(World& world) {
  if (NavSystem* existing = world.GetSystem<NavSystem>()) return *existing;
  auto made = std::make_unique<NavSystem>(world);
  // Taken before the move, which leaves `made` null.
  NavSystem& system = *made;
  world.AddSystem(std::move(made));
  return system;
}

void NavSystem::FixedStep(World&) { crowd_.Step(Clock::kFixedStep); }

}  // namespace platform
