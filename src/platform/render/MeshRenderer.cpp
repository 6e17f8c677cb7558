/*
 * Finds the mesh to draw through a cached reference to the MeshFilter on the same object; the
 * state dump reads the mesh the same way.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace platform {

void MeshRenderer::DumpState(nlohmann::json& out) const {
  Renderer::DumpState(out);
  if (const Mesh* m = mesh()) out["mesh"] = m->name;
}

MeshFilter* MeshRenderer::meshFilter() const {
  // A filter already marked for destruction counts as gone.
  if (MeshFilter* filter = filter_.get(); filter && !filter->destroyPending()) return filter;
  filter_ = gameObject().GetComponent<MeshFilter>();
  return filter_.get();
}

const Mesh* MeshRenderer::mesh() const {
  const MeshFilter* filter = meshFilter();
  return filter ? filter->sharedMesh.get() : nullptr;
}

}  // namespace platform
