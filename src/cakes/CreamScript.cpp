/*
 * Recolours a nozzle by handing one shared material to the renderers of its first two children,
 * skipping a child that is absent or has no renderer.
 */
#include "cakes/CreamScript.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace {

platform::MeshRenderer* RendererOfChild(const platform::SceneObject& nozzle, size_t child) {
  return child < nozzle.childCount() ? nozzle.GetChild(child)->GetComponent<platform::MeshRenderer>() : nullptr;
}

}  // namespace

void CreamScript::UpdateMateria(platform::MaterialPtr used) {
  if (platform::MeshRenderer* body = RendererOfChild(gameObject(), 0)) body->SetMaterials({used, used});
  // Moved only at its last use.
  if (platform::MeshRenderer* tip = RendererOfChild(gameObject(), 1)) tip->SetMaterial(std::move(used));
}
