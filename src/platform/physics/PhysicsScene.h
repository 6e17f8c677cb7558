#pragma once
// PhysicsScene: one world's collision world (Bullet's, collision only: no bodies
// move by themselves). Colliders join and leave it as they are enabled and
// disabled; before each query it brings in step every collider the query can hit
// (on a layer of its mask) whose world matrix, layer or shape fields changed since
// it was last brought in step. Game code goes through Physics.
#include "platform/physics/ColliderShape.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace platform {

class Collider;
class ColliderBody;
class SceneObject;
class Transform;
class World;

// One ray for a query.
struct RayQuery {
  glm::vec3 origin{0.0f};                                  // world units
  glm::vec3 direction{0.0f, 0.0f, 1.0f};                   // any length but zero
  float maxDistance = std::numeric_limits<float>::infinity();  // world units; cut to Physics::kMaxDistance
  uint32_t layerMask = 0xFFFFFFFFu;                        // bit (1 << layer) for each layer it can hit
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
  size_t colliderCount() const;

 private:
  friend class Collider;
  struct Bullet;

  // One collider in the collision world, with what its body was last built from.
  // A sync reads this for every collider before every query, so it is kept here,
  // side by side, rather than behind a pointer per collider.
  struct Entry {
    const Collider* collider = nullptr;
    const Transform* transform = nullptr;
    const SceneObject* object = nullptr;
    std::unique_ptr<ColliderBody> body;
    bool placed = false;  // matrix and fields are set
    int layer = 0;
    glm::mat4 matrix{1.0f};
    ColliderShape fields;
  };

  void Add(Collider& collider);
  void Remove(Collider& collider);
  static constexpr int kLayers = 32;  // layers 0..31, one filter bit each
  void Sync(uint32_t layerMask);  // every collider on a layer of the mask
  void Sync(Entry& entry, uint32_t layerMask);

  static constexpr size_t kShapeKinds = 4;

  std::unique_ptr<Bullet> bullet_;  // declared first: the bodies leave it before it goes
  // One group per kind of shape: a sync calls Shape() of the same class many times
  // in a row, which the processor predicts, instead of jumping among classes.
  std::array<std::vector<Entry>, kShapeKinds> groups_;
};

}  // namespace platform
