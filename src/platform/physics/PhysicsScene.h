#pragma once
// PhysicsScene: one world's collision world (Bullet's, collision only: no bodies
// move by themselves). Colliders join and leave it as they are enabled and
// disabled; before each query it brings in step every collider whose world matrix,
// layer or shape fields changed since the last query. Game code goes through Physics.
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class ColliderBody;
class World;

// One ray for a query.
struct RayQuery {
  glm::vec3 origin{0.0f};           // world units
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // any length but zero
  float maxDistance = 0.0f;         // world units along the ray; cut to Physics::kMaxDistance
  uint32_t layerMask = 0xFFFFFFFFu; // bit (1 << layer) for each layer the ray can hit
};

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // The collision world of `world`, made on first use.
  static PhysicsScene& Of(World& world);

  // The nearest hit of the ray; false (and `hit`, may be null, reset) when there is none.
  bool Raycast(const RayQuery& ray, RaycastHit* hit);
  // Every collider the ray hits, its nearest hit each, nearest first.
  std::vector<RaycastHit> RaycastAll(const RayQuery& ray);

  // Colliders in the collision world (enabled, on active objects).
  size_t colliderCount() const { return bodies_.size(); }

 private:
  friend class Collider;
  struct Bullet;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Sync();

  std::unique_ptr<Bullet> bullet_;  // declared first: the bodies leave it before it goes
  std::vector<std::unique_ptr<ColliderBody>> bodies_;
};

}  // namespace platform
