// Capsule colliders: the straight part, the caps, each axis, scale.
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/PhysicsTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

using test::AddCollider;
using test::Cast;
using test::ExpectVecNear;

// Bullet finds a round surface by iteration: within about a millimetre.
constexpr float kSurfaceTol = 2e-3f;

// A capsule of radius 0.5 and height 3 along each axis in turn, at the origin:
// rays along the other axes meet the straight side, rays along its own axis a cap.
TEST(CapsuleColliderTest, EachAxisHasItsSideAndItsCaps) {
  for (int axis : {CapsuleCollider::kAxisX, CapsuleCollider::kAxisY, CapsuleCollider::kAxisZ}) {
    World world;
    CapsuleCollider* capsule = AddCollider<CapsuleCollider>(world, "capsule", {0, 0, 0});
    capsule->radius = 0.5f;
    capsule->height = 3.0f;
    capsule->direction = axis;
    glm::vec3 along(0.0f), across(0.0f);
    along[axis] = 1.0f;
    across[(axis + 1) % 3] = 1.0f;

    // Onto the side, 1 along the axis from the middle (still on the straight part).
    std::optional<RaycastHit> side = Cast(world, along * 1.0f + across * 5.0f, -across);
    ASSERT_TRUE(side) << "axis " << axis;
    ExpectVecNear(side->point, along * 1.0f + across * 0.5f, kSurfaceTol);
    ExpectVecNear(side->normal, across, 2 * kSurfaceTol);

    // Onto the tip of a cap: the ends are 1.5 from the middle.
    std::optional<RaycastHit> tip = Cast(world, along * 5.0f, -along);
    ASSERT_TRUE(tip) << "axis " << axis;
    ExpectVecNear(tip->point, along * 1.5f, kSurfaceTol);
    ExpectVecNear(tip->normal, along, 2 * kSurfaceTol);

    // Near the tip the cap is round, not the straight side carried on: 0.45 past the
    // cap's centre it is sqrt(0.5^2 - 0.45^2) thick; beyond the tip there is nothing.
    std::optional<RaycastHit> cap = Cast(world, along * 1.45f + across * 5.0f, -across);
    ASSERT_TRUE(cap) << "axis " << axis;
    EXPECT_NEAR(glm::dot(cap->point, across), std::sqrt(0.5f * 0.5f - 0.45f * 0.45f), kSurfaceTol);
    EXPECT_FALSE(Cast(world, along * 1.55f + across * 5.0f, -across)) << "axis " << axis;
    // From inside.
    EXPECT_FALSE(Cast(world, glm::vec3(0.0f), across)) << "axis " << axis;
  }
}

TEST(CapsuleColliderTest, ScaleStretchesTheHeightAlongTheAxisAndTheRadiusAcross) {
  World world;
  CapsuleCollider* capsule = AddCollider<CapsuleCollider>(world, "capsule", {0, 0, 0});
  capsule->radius = 0.5f;
  capsule->height = 2.0f;
  capsule->direction = CapsuleCollider::kAxisY;
  capsule->transform().SetLocalScale({2, 3, 1});
  // Height 6 (ends at y = 3), radius 1 (the larger of x and z).
  EXPECT_NEAR(Cast(world, {0, 10, 0}, {0, -1, 0})->point.y, 3.0f, kSurfaceTol);
  EXPECT_NEAR(Cast(world, {0, 0, -10}, {0, 0, 1})->point.z, -1.0f, kSurfaceTol);
  // A height below twice the radius leaves a ball.
  capsule->height = 0.2f;
  EXPECT_NEAR(Cast(world, {0, 10, 0}, {0, -1, 0})->point.y, 1.0f, kSurfaceTol);
}

}  // namespace
}  // namespace platform
