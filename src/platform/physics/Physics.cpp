/*
 * Forwards each cast to the PhysicsScene of a world, which brings its colliders in step before
 * asking Bullet. The overloads without a world look up World::Current() at each call.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/World.h"

namespace platform {

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                      RaycastHit* hit) {
  return Raycast(World::Current(), origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(World& world, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      uint32_t layerMask, RaycastHit* hit) {
  // The braces fill RayQuery by position, so this order must match its fields.
  return PhysicsScene::Of(world).Raycast({origin, direction, maxDistance, layerMask}, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            uint32_t layerMask) {
  return RaycastAll(World::Current(), origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, uint32_t layerMask) {
  // Colliders at equal distance stay in the order Bullet first reported them; a zero direction
  // gives an empty list.
  return PhysicsScene::Of(world).RaycastAll({origin, direction, maxDistance, layerMask});
}

}  // namespace platform
