#pragma once
// SkinnedMeshRenderer: draws a mesh bent by its blend shapes. Each blend shape
// has a weight from 0 (no effect) to 100 (its full offsets); the drawn vertex is
// the mesh's vertex plus every shape's offset times its weight / 100.
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace platform {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() : Renderer(Kind::Skinned) {}
  static constexpr float kMaxWeight = 100.0f;

  const char* ClassName() const override { return "SkinnedMeshRenderer"; }
  void DumpState(nlohmann::json& out) const override;

  MeshPtr sharedMesh;  // the mesh with its blend shapes; shared with the template

  int blendShapeCount() const { return sharedMesh ? static_cast<int>(sharedMesh->blendShapes.size()) : 0; }
  // The weight of blend shape `index` (0..100); 0 for an index the mesh does not have.
  float GetBlendShapeWeight(int index) const;
  // Sets the weight, clamped to 0..100; an index the mesh does not have is ignored.
  void SetBlendShapeWeight(int index, float weight);

  // The mesh's vertex positions with the weighted shapes added (empty without a mesh).
  std::vector<glm::vec3> BlendedVertices() const;
  // A copy of the mesh as drawn now: blended vertices and normals, no blend shapes.
  void BakeMesh(Mesh& out) const;
  // Grows with every weight change and every change of the mesh's data, so a
  // drawer knows when to blend again (a new sharedMesh shows by its pointer).
  uint64_t revision() const { return weightRevision_ + (sharedMesh ? sharedMesh->revision : 0); }

 private:
  std::vector<float> weights_;  // by blend shape index; missing entries are 0
  uint64_t weightRevision_ = 0;
};

}  // namespace platform
