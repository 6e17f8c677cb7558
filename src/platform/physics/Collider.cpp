#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

Collider::~Collider() {
  // A world torn down calls no OnDisable: leave the collision world here instead.
  if (scene_) scene_->Remove(*this);
}

void Collider::OnEnable() { PhysicsScene::Of(world()).Add(*this); }

void Collider::OnDisable() {
  if (scene_) scene_->Remove(*this);
}

}  // namespace platform
