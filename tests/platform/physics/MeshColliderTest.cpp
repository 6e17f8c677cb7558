// Mesh colliders: triangles hit on either side, copied when enabled, scaled truly.
#include "platform/physics/MeshCollider.h"

#include "platform/render/MeshFilter.h"
#include "platform/physics/PhysicsTestUtil.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using test::Cast;
using test::ExpectVecNear;

constexpr float kTol = 1e-4f;

// One triangle in the plane x + y + z = 1 (corners on the three axes), wound so
// that its outside faces (1, 1, 1).
MeshPtr SlantedTriangle() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  mesh->indices = {0, 1, 2};
  return mesh;
}

// A square of edge 2 in the plane y = 0, facing up.
MeshPtr Floor() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  return mesh;
}

MeshCollider* AddMeshCollider(World& world, MeshPtr mesh, glm::vec3 position = glm::vec3(0.0f)) {
  SceneObject* o = world.CreateObject("mesh");
  o->transform().SetPosition(position);
  MeshCollider* collider;
  {
    World::Build build(world);  // so the mesh is set before the collider is enabled
    collider = o->AddComponent<MeshCollider>();
    collider->sharedMesh = std::move(mesh);
  }
  return collider;
}

TEST(MeshColliderTest, ARayMeetsATriangleAtTheRightPointAndNormal) {
  World world;
  AddMeshCollider(world, SlantedTriangle(), {2, 0, 0});
  const glm::vec3 outward = glm::normalize(glm::vec3(1, 1, 1));
  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    std::optional<glm::vec3> point;
    glm::vec3 normal;  // facing the ray
  };
  const Case cases[] = {
      {"straight down", {2.2f, 5, 0.3f}, {0, -1, 0}, glm::vec3(2.2f, 0.5f, 0.3f), outward},
      {"along the normal", glm::vec3(2, 0, 0) + glm::vec3(1.0f / 3) + outward * 4.0f, -outward,
       glm::vec3(2, 0, 0) + glm::vec3(1.0f / 3), outward},
      {"from behind", {2.1f, 0.2f, -5}, {0, 0, 1}, glm::vec3(2.1f, 0.2f, 0.7f), -outward},
      {"beside the triangle", {2.6f, 5, 0.6f}, {0, -1, 0}, std::nullopt, {}},
      {"parallel to it", {2, 0.5f, 0.5f}, {1, -1, 0}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    std::optional<RaycastHit> hit = Cast(world, c.origin, c.direction);
    ASSERT_EQ(hit.has_value(), c.point.has_value()) << c.what;
    if (!hit) continue;
    ExpectVecNear(hit->point, *c.point, kTol);
    ExpectVecNear(hit->normal, c.normal, kTol);
    EXPECT_NEAR(glm::length(hit->normal), 1.0f, kTol) << c.what;
  }
}

TEST(MeshColliderTest, NonUniformScaleGivesTheTrueNormal) {
  World world;
  MeshCollider* collider = AddMeshCollider(world, SlantedTriangle());
  // Stretched 2 along x: the plane becomes x/2 + y + z = 1, normal along (1/2, 1, 1).
  collider->transform().SetLocalScale({2, 1, 1});
  std::optional<RaycastHit> hit = Cast(world, {0.5f, 5, 0.25f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  ExpectVecNear(hit->point, {0.5f, 0.5f, 0.25f}, kTol);
  ExpectVecNear(hit->normal, glm::normalize(glm::vec3(0.5f, 1, 1)), kTol);
  // Mirrored in x: the same plane seen in a mirror.
  collider->transform().SetLocalScale({-2, 1, 1});
  hit = Cast(world, {-0.5f, 5, 0.25f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  ExpectVecNear(hit->point, {-0.5f, 0.5f, 0.25f}, kTol);
  ExpectVecNear(hit->normal, glm::normalize(glm::vec3(-0.5f, 1, 1)), kTol);
}

TEST(MeshColliderTest, ChangingTheMeshAfterwardsDoesNotChangeTheCollider) {
  World world;
  MeshPtr mesh = Floor();
  MeshCollider* collider = AddMeshCollider(world, mesh);
  ASSERT_NEAR(Cast(world, {0.5f, 5, 0.5f}, {0, -1, 0})->point.y, 0.0f, kTol);

  // The renderer's mesh is lifted and shrunk; the collider stays where it was.
  for (glm::vec3& v : mesh->vertices) v = v * 0.1f + glm::vec3(0, 3, 0);
  mesh->MarkChanged();
  std::optional<RaycastHit> hit = Cast(world, {0.5f, 5, 0.5f}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.0f, kTol);
  mesh->vertices.clear();
  mesh->indices.clear();
  EXPECT_TRUE(Cast(world, {0.5f, 5, 0.5f}, {0, -1, 0}));

  // Enabled again, it takes the mesh as it is then.
  mesh->vertices = {{-1, 3, -1}, {1, 3, -1}, {1, 3, 1}, {-1, 3, 1}};
  mesh->indices = {0, 2, 1, 0, 3, 2};
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  EXPECT_NEAR(Cast(world, {0.5f, 5, 0.5f}, {0, -1, 0})->point.y, 3.0f, kTol);
}

TEST(MeshColliderTest, TakesTheMeshFilterMeshWhenItHasNoneOfItsOwn) {
  World world;
  SceneObject* o = world.CreateObject("table");
  MeshCollider* collider;
  {
    World::Build build(world);
    o->AddComponent<MeshFilter>()->sharedMesh = Floor();
    collider = o->AddComponent<MeshCollider>();
  }
  std::optional<RaycastHit> hit = Cast(world, {0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, collider);

  // Its own mesh, when set, comes first.
  collider->sharedMesh = SlantedTriangle();
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  EXPECT_NEAR(Cast(world, {0.2f, 5, 0.2f}, {0, -1, 0})->point.y, 0.6f, kTol);
}

TEST(MeshColliderTest, NoMeshEmptyMeshOrBrokenIndicesHitNothingButDoNoHarm) {
  World world;
  AddMeshCollider(world, nullptr);
  AddMeshCollider(world, std::make_shared<Mesh>());
  auto broken = Floor();
  broken->indices = {0, 2, 9, 0, 3};  // an index past the vertices, and a stray pair
  AddMeshCollider(world, broken);
  EXPECT_FALSE(Cast(world, {0, 5, 0}, {0, -1, 0}));

  auto partly = Floor();
  partly->indices = {0, 2, 99, 0, 3, 2};  // the first triangle is dropped, the second kept
  AddMeshCollider(world, partly);
  EXPECT_FALSE(Cast(world, {0.5f, 5, -0.5f}, {0, -1, 0}));
  EXPECT_TRUE(Cast(world, {-0.5f, 5, 0.5f}, {0, -1, 0}));
}

}  // namespace
}  // namespace platform
