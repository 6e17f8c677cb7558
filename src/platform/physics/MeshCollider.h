#pragma once
// MeshCollider: the triangles of a mesh, hit from either side. The triangles are
// copied when the collider is enabled: a mesh whose vertices change later keeps its
// old collider until the collider is enabled again (disable, then enable).
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace platform {

class MeshCollider : public Collider {
 public:
  ~MeshCollider() override;
  const char* ClassName() const override { return "MeshCollider"; }

  // The mesh to copy; when null, the sharedMesh of the object's MeshFilter.
  MeshPtr sharedMesh;

  ColliderShape Shape() const override;

 protected:
  void OnEnable() override;

 private:
  // Copies the triangles of the chosen mesh, dropping those with an index out of range.
  void Bake();

  // Replaced only while out of the collision world, which refers to it meanwhile.
  std::unique_ptr<const ColliderTriangles> triangles_;
};

}  // namespace platform
