#pragma once
// MeshFilter: the mesh an object draws (and a mesh collider may take its shape from).
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

class MeshFilter : public Component {
 public:
  const char* ClassName() const override { return "MeshFilter"; }

  // The mesh as the template gave it; shared with every copy of the template.
  MeshPtr sharedMesh;

  // This object's own copy of the mesh, made on first use: changing its vertices
  // changes only this object.
  Mesh& OwnMesh() {
    if (!owned_ && sharedMesh) {
      sharedMesh = std::make_shared<Mesh>(*sharedMesh);
      owned_ = true;
    }
    return *sharedMesh;
  }
  bool ownsMesh() const { return owned_; }

 private:
  bool owned_ = false;
};

}  // namespace platform
