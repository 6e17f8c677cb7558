#pragma once
// Collider: the shape by which ray casts and taps find a scene object.
//
// A collider is in its world's collision world while it is enabled and its object
// is active; it leaves when it is disabled, when its object goes inactive, and when
// it is destroyed (at the end of that frame, as every Destroy). It follows its
// object's world position, rotation and scale, which are read again before each
// ray cast whenever they have changed; an object scaled to nothing along an axis
// has nothing to hit. Its object's `layer` (0..31) is its filter bit; an object on
// a layer outside 0..31 is hit by no ray.
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace platform {

class ColliderBody;
class PhysicsScene;

class Collider : public Component {
 public:
  ~Collider() override;

  // The shape as the collision world should hold it now, in the object's local frame.
  virtual ColliderShape Shape() const = 0;

 protected:
  void OnEnable() override;   // joins the collision world of its object's world
  void OnDisable() override;  // leaves it
  // Leaves the collision world now (nothing happens when not in it).
  void LeaveCollisionWorld();

 private:
  friend class PhysicsScene;
  PhysicsScene* scene_ = nullptr;  // set while in the collision world
  ColliderBody* body_ = nullptr;   // owned by scene_
};

}  // namespace platform
