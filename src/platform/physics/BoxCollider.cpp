/*
 * Hands the box over unscaled; ColliderBody multiplies its size by the object's scale.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = center;
  shape.size = size;
  return shape;
}

}  // namespace platform
