#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on the same object with its
// materials (one per submesh; a single-mesh object uses the first).
#include "platform/render/Renderer.h"

namespace platform {

class MeshFilter;
struct Mesh;

class MeshRenderer : public Renderer {
 public:
  const char* ClassName() const override { return "MeshRenderer"; }
  void DumpState(nlohmann::json& out) const override;

  // The object's MeshFilter, or null.
  MeshFilter* meshFilter() const;
  // The mesh to draw (the filter's, own copy or shared), or null.
  const Mesh* mesh() const;
};

}  // namespace platform
