#pragma once
// CapsuleCollider: a cylinder with half-ball caps around `center`, along one of its
// object's axes. The height scales with that axis of the object's scale, the radius
// with the larger of the other two; a height below twice the radius gives a ball.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  const char* ClassName() const override { return "CapsuleCollider"; }

  static constexpr int kAxisX = 0;
  static constexpr int kAxisY = 1;
  static constexpr int kAxisZ = 2;

  glm::vec3 center{0.0f};  // local units
  float radius = 0.5f;     // local units
  float height = 2.0f;     // end to end, caps included, local units
  int direction = kAxisY;  // 0 = x, 1 = y, 2 = z; anything else reads as y

  ColliderShape Shape() const override;
};

}  // namespace platform
