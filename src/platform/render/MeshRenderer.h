#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object with its
// materials (one per submesh; a single-mesh object uses the first).
#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"

namespace platform {

class MeshFilter;
struct Mesh;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(Kind::Mesh) {}
  const char* ClassName() const override { return "MeshRenderer"; }
  void DumpState(nlohmann::json& out) const override;

  // The object's MeshFilter, or null.
  MeshFilter* meshFilter() const;
  // The mesh to draw (the filter's, own copy or shared), or null.
  const Mesh* mesh() const;

 private:
  // The filter last found, asked again only once it is gone or going.
  mutable Ref<MeshFilter> filter_;
};

}  // namespace platform
