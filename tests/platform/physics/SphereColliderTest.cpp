// Sphere colliders: points and normals on the ball, scale, rays from inside.
#include "platform/physics/SphereCollider.h"

#include "platform/physics/PhysicsTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

using test::AddCollider;
using test::Cast;
using test::ExpectVecNear;

// Bullet finds a ball's surface by iteration: within about a millimetre.
constexpr float kSurfaceTol = 2e-3f;

TEST(SphereColliderTest, RaysMeetTheBallWhereTheGeometrySays) {
  World world;
  SphereCollider* sphere = AddCollider<SphereCollider>(world, "ball", {0, 2, 0});
  sphere->center = {1, 0, 0};
  sphere->radius = 0.5f;
  const glm::vec3 middle{1, 2, 0};
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    bool hit;
  };
  const Case cases[] = {
      {"head on from above", {1, 10, 0}, {0, -1, 0}, true},
      {"off centre", {1.3f, 10, 0.2f}, {0, -1, 0}, true},
      {"slanted", {-3, 6, 1}, middle - glm::vec3(-3, 6, 1) + glm::vec3(0.1f, 0, 0), true},
      {"from below", {1, -5, 0}, {0, 3, 0}, true},
      {"misses beside", {1.51f, 10, 0}, {0, -1, 0}, false},
      {"starts inside", {1, 2, 0}, {0, 0, 1}, false},
  };
  for (const Case& c : cases) {
    std::optional<RaycastHit> hit = Cast(world, c.origin, c.direction);
    ASSERT_EQ(hit.has_value(), c.hit) << c.what;
    if (!hit) continue;
    EXPECT_NEAR(glm::length(hit->point - middle), 0.5f, kSurfaceTol) << c.what;
    ExpectVecNear(hit->normal, glm::normalize(hit->point - middle), 2 * kSurfaceTol);
    EXPECT_LT(glm::dot(hit->normal, c.direction), 0.0f) << c.what;
  }
  // The nearest point of the ball seen head on, exactly.
  std::optional<RaycastHit> top = Cast(world, {1, 10, 0}, {0, -1, 0});
  ExpectVecNear(top->point, {1, 2.5f, 0}, 1e-4f);
  ExpectVecNear(top->normal, {0, 1, 0}, 1e-4f);
}

TEST(SphereColliderTest, ScaleGrowsTheBallByItsLargestAxis) {
  World world;
  SphereCollider* sphere = AddCollider<SphereCollider>(world, "ball", {0, 0, 0});
  sphere->center = {0, 1, 0};
  sphere->transform().SetLocalScale({3, 1, 2});
  // The centre moves with the scale too (to y = 1, since y is not scaled), the radius becomes 1.5.
  std::optional<RaycastHit> hit = Cast(world, {0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 2.5f, kSurfaceTol);
  hit = Cast(world, {-10, 1, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -1.5f, kSurfaceTol);
}

}  // namespace
}  // namespace platform
