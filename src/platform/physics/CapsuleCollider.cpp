/*
 * Copies the capsule's fields unscaled into a ColliderShape.
 */
#include "platform/physics/CapsuleCollider.h"

namespace platform {

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = center;
  shape.radius = radius;
  shape.height = height;
  // ColliderBody indexes the scale with this axis, so 7 becomes 1 here.
  shape.direction = (direction == kAxisX || direction == kAxisZ) ? direction : kAxisY;
  return shape;
}

}  // namespace platform
