// Blend-shape weights bend the drawn mesh; the template's mesh stays as it is.
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Two vertices; shape 0 lifts both by 1, shape 1 moves the second along x by 2.
MeshPtr CurlMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Layer";
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  mesh->normals = {{0, 1, 0}, {0, 1, 0}};
  // A shape holds a name, an offset for each vertex and an offset for each normal.
  mesh->blendShapes.push_back({"Curl", {{0, 1, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 0, 0}}});
  // This shape has no normal offsets, so it covers the case where that list is empty.
  mesh->blendShapes.push_back({"Stretch", {{0, 0, 0}, {2, 0, 0}}, {}});
  return mesh;
}

TEST(SkinnedMeshRendererTest, WeightsBlendTheVertices) {
  struct Case {
    float curl, stretch;
    glm::vec3 first, second;
  };
  // Weights are percentages that scale the offsets, and shapes add up. With curl 50 and stretch 25
  // the second vertex goes from (1, 0, 0) to x = 1 + 2 × 0.25 = 1.5 and y = 0.5.
  const Case cases[] = {
      {0, 0, {0, 0, 0}, {1, 0, 0}},        {100, 0, {0, 1, 0}, {1, 1, 0}},
      {50, 0, {0, 0.5f, 0}, {1, 0.5f, 0}}, {50, 25, {0, 0.5f, 0}, {1.5f, 0.5f, 0}},
      {150, -10, {0, 1, 0}, {1, 1, 0}},  // weights are held to 0..100
  };
  for (const Case& c : cases) {
    // A new world for each case, so no weight carries over from the one before.
    World world;
    auto* renderer = world.CreateObject("Layer")->AddComponent<SkinnedMeshRenderer>();
    // The mesh has to be there before the weights, which are ignored without one.
    renderer->sharedMesh = CurlMesh();
    renderer->SetBlendShapeWeight(0, c.curl);
    renderer->SetBlendShapeWeight(1, c.stretch);
    std::vector<glm::vec3> v = renderer->BlendedVertices();
    SCOPED_TRACE(testing::Message() << "curl " << c.curl << " stretch " << c.stretch);
    ASSERT_EQ(v.size(), 2u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(v[0][k], c.first[k], 1e-5f);
      EXPECT_NEAR(v[1][k], c.second[k], 1e-5f);
    }
    EXPECT_EQ(renderer->sharedMesh->vertices[1], glm::vec3(1, 0, 0)) << "the mesh itself is not bent";
  }
}

TEST(SkinnedMeshRendererTest, WeightsByIndexAndTheBakedMesh) {
  World world;
  auto* renderer = world.CreateObject("Layer")->AddComponent<SkinnedMeshRenderer>();
  EXPECT_TRUE(renderer->BlendedVertices().empty()) << "no mesh yet";
  renderer->SetBlendShapeWeight(0, 50);  // ignored without a mesh
  renderer->sharedMesh = CurlMesh();
  EXPECT_EQ(renderer->blendShapeCount(), 2);
  // The 50 set before the mesh arrived was dropped, not kept for later.
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);

  uint64_t before = renderer->revision();
  renderer->SetBlendShapeWeight(0, 100);
  // Indexes past the end or below zero are ignored when setting, and reading one gives 0.
  renderer->SetBlendShapeWeight(5, 100);   // no such shape
  renderer->SetBlendShapeWeight(-1, 100);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 100.0f);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(5), 0.0f);
  EXPECT_GT(renderer->revision(), before) << "a drawer sees the change";
  // Taken again here, so that only the repeated call below is measured.
  uint64_t after = renderer->revision();
  renderer->SetBlendShapeWeight(0, 100);
  EXPECT_EQ(renderer->revision(), after) << "the same weight again changes nothing";

  Mesh baked;
  renderer->BakeMesh(baked);
  // The bend is already in the baked vertices, so no shapes are left to apply a second time.
  EXPECT_TRUE(baked.blendShapes.empty());
  EXPECT_EQ(baked.vertices[1], glm::vec3(1, 1, 0));
  // The normal (0,1,0) + (1,0,0) at full weight, normalised.
  EXPECT_NEAR(baked.normals[0].x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(baked.normals[0].y, std::sqrt(0.5f), 1e-5f);
}

}  // namespace
}  // namespace platform
