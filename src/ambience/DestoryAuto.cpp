/*
 * Start launches a routine that waits out kLifetime, then destroys the whole owning object.
 */
#include "ambience/DestoryAuto.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

void DestoryAuto::Start() { StartCoroutine(Idestory()); }

platform::Routine DestoryAuto::Idestory() {
  co_await platform::Wait(kLifetime);
  world().Destroy(&gameObject());
}
