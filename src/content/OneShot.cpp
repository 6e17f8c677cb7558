/*
 * Sets off several particle systems with one component, by searching the children in Start.
 */
#include "content/OneShot.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace content {

void OneShot::Start() {
  for (auto* particles : gameObject().GetComponentsInChildren<platform::ParticleSystem>()) particles->Play();
}

}  // namespace content
