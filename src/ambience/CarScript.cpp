#include "ambience/CarScript.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweening.h"

void CarScript::StartMove() {
  const glm::vec3 target = transform().position() + transform().right() * kDistance;
  // The tween dies with the car, so a car removed early leaves nothing running.
  platform::tween::Move(transform(), target, kSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete([this] { world().Destroy(&gameObject()); });
}
