#pragma once
// ColliderBody: the Bullet side of one collider, private to platform/physics (its
// header needs Bullet's). It holds the collision object and its shape, and the
// world matrix, layer and shape fields they were last built from.
#include "platform/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>

#include <memory>

namespace platform {

class Collider;

class ColliderBody {
 public:
  // `unitCube`: the scene's cube of edge 1 that boxes scale; it must outlive the body.
  ColliderBody(Collider& collider, btCollisionWorld& world, btBvhTriangleMeshShape& unitCube);
  ~ColliderBody();  // leaves the collision world
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  Collider& collider() const { return collider_; }
  // Rebuilds what changed since the last call; cheap when nothing did.
  void Sync();
  // The unit world normal of the scaled shape for a world normal Bullet reported
  // (Bullet gives the normal of a scaled mesh as if it were unscaled).
  glm::vec3 TrueNormal(const btVector3& reported) const;
  // Boxes, spheres and capsules are hit from outside only; meshes from both sides.
  bool solid() const { return solid_; }

  size_t slot = 0;  // index in the scene's list of bodies

 private:
  void Rebuild(const glm::mat4& matrix, const ColliderShape& shape);
  // The Bullet shape for `shape` under the object's world `scale` (signed); null: nothing to hit.
  std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const glm::vec3& scale);
  void BuildMesh(const std::shared_ptr<const ColliderTriangles>& triangles);
  void SetLayer(int layer);
  void Enter();
  void Leave();

  Collider& collider_;
  btCollisionWorld& world_;
  btBvhTriangleMeshShape& unitCube_;

  // Declared in the order they depend on each other, so they die in the reverse.
  std::shared_ptr<const ColliderTriangles> triangles_;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays_;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
  std::unique_ptr<btCollisionShape> shape_;
  btCollisionObject object_;

  bool built_ = false;  // matrix_ and fields_ hold what the body was built from
  glm::mat4 matrix_{1.0f};
  ColliderShape fields_;
  glm::vec3 scale_{1.0f};
  int layer_ = 0;
  bool solid_ = true;
  bool inWorld_ = false;
};

}  // namespace platform
