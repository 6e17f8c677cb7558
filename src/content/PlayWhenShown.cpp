/*
 * Starts one particle system from OnEnable and does nothing if the object has none.
 */
#include "content/PlayWhenShown.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace content {

void PlayWhenShown::OnEnable() {
  if (auto* particles = gameObject().GetComponent<platform::ParticleSystem>()) particles->Play();
}

}  // namespace content
