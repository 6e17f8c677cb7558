#pragma once
// ColliderBody: the Bullet side of one collider, private to platform/physics (its
// header needs Bullet's): the collision object and its shape. PhysicsScene tells
// it when its object's world matrix, layer or shape fields have changed.
#include "platform/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

#include <memory>

namespace platform {

class Collider;

class ColliderBody {
 public:
  // `unitCube`: the scene's cube of edge 1 that boxes scale; it must outlive the body.
  // The body joins `world` at its first Place.
  ColliderBody(Collider& collider, int layer, btCollisionWorld& world, btBvhTriangleMeshShape& unitCube);
  ~ColliderBody();  // leaves the collision world
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  Collider& collider() const { return collider_; }
  // Puts the body where the object's world `matrix` says; builds its shape again
  // from `fields` when `reshape` or when the matrix's scale changed. A body scaled to
  // nothing, or whose shape is empty, leaves the collision world until it has a shape.
  void Place(const glm::mat4& matrix, const ColliderShape& fields, bool reshape);
  // Moves the body to another layer (0..31; any other hits nothing).
  void SetLayer(int layer);
  // The unit world normal of the scaled shape for a world normal Bullet reported
  // (Bullet gives the normal of a scaled mesh as if it were unscaled).
  glm::vec3 TrueNormal(const btVector3& reported) const;
  // Boxes, spheres and capsules are hit from outside only; meshes from both sides.
  bool solid() const { return solid_; }

  // Where the scene keeps the body: its group (one per kind of shape) and index there.
  size_t group = 0;
  size_t slot = 0;

 private:
  // The Bullet shape for `shape` under the object's world `scale` (signed); null: nothing to hit.
  std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);
  void BuildMesh(const ColliderTriangles* triangles);
  void Enter();
  void Leave();

  Collider& collider_;
  btCollisionWorld& world_;
  btBvhTriangleMeshShape& unitCube_;

  // Declared in the order they depend on each other, so they die in the reverse.
  const ColliderTriangles* triangles_ = nullptr;  // the collider's
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays_;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
  std::unique_ptr<btCollisionShape> shape_;
  btCollisionObject object_;

  int layer_;
  glm::vec3 scale_{0.0f};  // of the matrix the shape was built for
  bool reshapePending_ = true;
  bool solid_ = true;
  bool inWorld_ = false;
};

}  // namespace platform
