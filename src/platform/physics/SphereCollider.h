#pragma once
// SphereCollider: a ball around `center`. Under a non-uniform scale it stays a
// ball, sized by the largest axis of the scale.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  const char* ClassName() const override { return "SphereCollider"; }

  glm::vec3 center{0.0f};  // local units
  float radius = 0.5f;     // local units

  ColliderShape Shape() const override;
};

}  // namespace platform
