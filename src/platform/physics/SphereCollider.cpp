/*
 * Hands on the ball's centre and radius in local units, without any scale.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = center;
  shape.radius = radius;
  return shape;
}

}  // namespace platform
