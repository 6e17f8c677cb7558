#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsScene.h"
#include "platform/scene/SceneObject.h"

namespace platform {

// A world torn down calls no OnDisable: leave the collision world here instead.
Collider::~Collider() { LeaveCollisionWorld(); }

void Collider::OnEnable() { PhysicsScene::Of(world()).Add(*this); }

void Collider::OnDisable() { LeaveCollisionWorld(); }

void Collider::LeaveCollisionWorld() {
  if (scene_) scene_->Remove(*this);
}

}  // namespace platform
