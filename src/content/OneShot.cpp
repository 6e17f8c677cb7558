#include "content/OneShot.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace content {

void OneShot::Start() {
  for (auto* particles : gameObject().GetComponentsInChildren<platform::ParticleSystem>()) particles->Play();
  Invoke(&OneShot::Remove, "Remove", lifetime);
}

void OneShot::Remove() { world().Destroy(&gameObject()); }

}  // namespace content
