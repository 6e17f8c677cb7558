#pragma once
// Small helpers shared by the collider tests.
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform::test {

inline void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The nearest hit in `world`, or none.
inline std::optional<RaycastHit> Cast(World& world, glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = 100.0f, uint32_t mask = Physics::kAllLayers) {
  RaycastHit hit;
  if (!Physics::Raycast(world, origin, direction, maxDistance, mask, &hit)) return std::nullopt;
  return hit;
}

// An object at `position` carrying one collider of type C.
template <typename C>
C* AddCollider(World& world, const char* name, glm::vec3 position, SceneObject* parent = nullptr) {
  SceneObject* o = world.CreateObject(name, parent);
  o->transform().SetPosition(position);
  return o->AddComponent<C>();
}

}  // namespace platform::test
