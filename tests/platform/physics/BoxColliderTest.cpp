// Box colliders: faces, edges, the centre offset, rays from inside.
#include "platform/physics/BoxCollider.h"

#include "platform/physics/PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::AddCollider;
using test::Cast;
using test::ExpectVecNear;

constexpr float kTol = 1e-4f;

// With its offset the box fills x 9 to 11, y 0.5 to 1.5 and z -2 to 2, and each expected point is
// read off those bounds. The edge rows pass 0.001 to either side of x = 11, and the ray that
// passes above runs 0.01 over the top.
TEST(BoxColliderTest, RaysMeetTheFacesAtTheRightPointAndNormal) {
  World world;
  // A box 2 x 1 x 4 whose middle is 1 above its object at (10, 0, 0).
  BoxCollider* box = AddCollider<BoxCollider>(world, "box", {10, 0, 0});
  box->size = {2, 1, 4};
  box->center = {0, 1, 0};
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    std::optional<glm::vec3> point;
    glm::vec3 normal;
  };
  const Case cases[] = {
      {"top", {10.5f, 9, 1.5f}, {0, -1, 0}, glm::vec3(10.5f, 1.5f, 1.5f), {0, 1, 0}},
      {"bottom", {10, -9, 0}, {0, 1, 0}, glm::vec3(10, 0.5f, 0), {0, -1, 0}},
      {"+x side", {20, 1, 0}, {-1, 0, 0}, glm::vec3(11, 1, 0), {1, 0, 0}},
      {"-x side", {0, 1.2f, -1}, {1, 0, 0}, glm::vec3(9, 1.2f, -1), {-1, 0, 0}},
      {"+z end", {10, 1, 9}, {0, 0, -2}, glm::vec3(10, 1, 2), {0, 0, 1}},
      {"-z end", {10.5f, 0.7f, -9}, {0, 0, 1}, glm::vec3(10.5f, 0.7f, -2), {0, 0, -1}},
      {"slanted onto the top", {6, 5, 0}, {1, -1, 0}, glm::vec3(9.5f, 1.5f, 0), {0, 1, 0}},
      {"just inside an edge", {10.999f, 9, 0}, {0, -1, 0}, glm::vec3(10.999f, 1.5f, 0), {0, 1, 0}},
      {"just outside an edge", {11.001f, 9, 0}, {0, -1, 0}, std::nullopt, {}},
      {"passes above", {0, 1.51f, 0}, {1, 0, 0}, std::nullopt, {}},
      {"points away", {10, 9, 0}, {0, 1, 0}, std::nullopt, {}},
      {"starts inside", {10, 1, 0}, {0, 1, 0}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    std::optional<RaycastHit> hit = Cast(world, c.origin, c.direction);
    // Must stop the test on a mismatch: an unexpected hit would otherwise go on to dereference an
    // empty expected point below.
    ASSERT_EQ(hit.has_value(), c.point.has_value()) << c.what;
    if (!hit) continue;
    ExpectVecNear(hit->point, *c.point, kTol);
    ExpectVecNear(hit->normal, c.normal, kTol);
    // Distance is in world units even where the direction is not of unit length. The slanted ray
    // covers 3.5 in x and 3.5 in y, so about 4.95 is expected, not 3.5.
    EXPECT_NEAR(hit->distance, glm::length(*c.point - c.origin), kTol) << c.what;
  }
}

// The ray leaves the inner box through its top at y = 1 without a hit. The outer box keeps its
// default size, so 4.5 also pins a default edge of 1: its underside is at 5 - 0.5.
TEST(BoxColliderTest, ARayFromInsideHitsWhatLiesBeyond) {
  World world;
  AddCollider<BoxCollider>(world, "inner", {0, 0, 0})->size = {2, 2, 2};
  AddCollider<BoxCollider>(world, "outer", {0, 5, 0});
  std::optional<RaycastHit> hit = Cast(world, {0, 0, 0}, {0, 1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "outer");
  EXPECT_NEAR(hit->distance, 4.5f, kTol);
}

TEST(BoxColliderTest, AFlatBoxIsHitOnItsFaceAndAnEmptyOneNever) {
  World world;
  BoxCollider* box = AddCollider<BoxCollider>(world, "box", {0, 0, 0});
  box->size = {1, 0.001f, 1};
  std::optional<RaycastHit> hit = Cast(world, {0.2f, 3, 0.2f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.0005f, kTol);
  // Same live collider, now with no thickness at all: it must stop being hit straight away,
  // without being enabled again.
  box->size = {1, 0, 1};
  EXPECT_FALSE(Cast(world, {0.2f, 3, 0.2f}, {0, -1, 0}));
}

}  // namespace
}  // namespace platform
