#pragma once
// Physics: ray casts against the colliders of a world.
//
// A ray hits the colliders that are enabled, on active objects, and whose object's
// layer bit (1 << layer) is in the layer mask. A ray that starts inside a box,
// sphere or capsule does not hit it; a mesh is hit from either side. Each cast
// first brings every collider whose object moved, turned or scaled in step.
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class World;

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays are cut to this length (world units): far beyond any scene of the game.
  static constexpr float kMaxDistance = 10000.0f;

  // The nearest hit of the ray from `origin` along `direction` (any length but zero)
  // within `maxDistance` world units, in the current world. False when nothing is
  // hit, or the direction is zero or maxDistance <= 0; `hit` (may be null) is then
  // reset.
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit);
  // The same in `world`.
  static bool Raycast(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      uint32_t layerMask, RaycastHit* hit);

  // Every collider the ray hits (its nearest hit each), nearest first, in the current world.
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask);
  // The same in `world`.
  static std::vector<RaycastHit> RaycastAll(World& world, glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, uint32_t layerMask);
};

}  // namespace platform
