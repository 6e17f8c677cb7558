#pragma once
// BoxCollider: a box around `center`, aligned with its object's axes.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  const char* ClassName() const override { return "BoxCollider"; }

  glm::vec3 center{0.0f};  // local units
  glm::vec3 size{1.0f};    // edge lengths, local units; scaled by the object's scale per axis

  ColliderShape Shape() const override;
};

}  // namespace platform
