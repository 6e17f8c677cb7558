/*
 * Copies a mesh's triangles when enabled and lends the collision world a pointer to that copy
 * through Shape().
 */
#include "platform/physics/MeshCollider.h"

#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// The collision world refers to the triangles: it must be left before they go.
MeshCollider::~MeshCollider() { LeaveCollisionWorld(); }

ColliderShape MeshCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Mesh;
  shape.triangles = triangles_.get();
  return shape;
}

void MeshCollider::OnEnable() {
  // Bake comes first: it replaces the triangles, which the collision world refers to once the base
  // class has joined it.
  Bake();
  Collider::OnEnable();
}

void MeshCollider::Bake() {
  MeshPtr source = sharedMesh;
  if (!source)
    if (const MeshFilter* filter = gameObject().GetComponent<MeshFilter>()) source = filter->sharedMesh;
  if (!source) {
    triangles_.reset();
    return;
  }
  auto copy = std::make_unique<ColliderTriangles>();
  copy->vertices = source->vertices;
  const size_t vertexCount = copy->vertices.size();
  const std::vector<uint32_t>& indices = source->indices;
  // Leftover indices form no triangle: 8 indices reserve room for 6.
  copy->indices.reserve(indices.size() - indices.size() % 3);
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    // The triangle goes whole, so every index kept is below the vertex count: with 4 vertices, (0,
    // 1, 4) is dropped.
    if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
    for (size_t k = 0; k < 3; ++k) copy->indices.push_back(static_cast<int>(indices[i + k]));
  }
  triangles_ = std::move(copy);
}

}  // namespace platform
