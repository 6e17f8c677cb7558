#pragma once
// RaycastHit: where a ray met a collider.
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

namespace platform {

class Collider;
class SceneObject;

struct RaycastHit {
  glm::vec3 point{0.0f};    // world units
  glm::vec3 normal{0.0f};   // unit length, facing the ray
  float distance = 0.0f;    // world units from the ray's origin along its direction
  Ref<SceneObject> object;  // the collider's object
  Collider* collider = nullptr;  // valid during the call that got the hit only
};

}  // namespace platform
