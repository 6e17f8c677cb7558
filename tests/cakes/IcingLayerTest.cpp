// The icing layer's upkeep: its own mesh copy, collapsed; each brush hit drawing
// the vertices within reach a fifth of the way home, those beyond left alone;
// the share shown.
#include <gtest/gtest.h>

#include "cakes/IcingLayer.h"

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exercises the calls that grow a layer of icing. Take fills two lists from the mesh: `truth`, the
// finished shape, and `working`, which Collapse sends to the origin and Restore draws back toward
// `truth`. Revealed judges by `working` alone, and Write copies that list into the mesh.
constexpr glm::vec3 kLayerAt{2.0f, 1.0f, -3.0f};

class IcingLayerTest : public ::testing::Test {
 protected:
  // A layer of three vertices at kLayerAt, turned and scaled: neither counts for the reach.
  void SetUp() override {
    platform::SceneObject* icing = world.CreateObject("Icing");
    icing->transform().SetPosition(kLayerAt);
    icing->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    icing->transform().SetLocalScale(glm::vec3(2.0f));
    filter = icing->AddComponent<platform::MeshFilter>();
    template_ = std::make_shared<platform::Mesh>();
    template_->vertices = {{0.5f, 0.0f, 0.0f}, {0.0f, 0.3f, 0.0f}, {0.0f, 0.0f, -2.0f}};
    filter->sharedMesh = template_;
    // `mesh` is a bare pointer to the copy held by the filter's sharedMesh, so it lasts only while
    // the filter keeps that copy.
    mesh = IcingLayer::Take(filter, truth, working);
  }

  platform::World world;
  platform::MeshFilter* filter = nullptr;
  platform::MeshPtr template_;
  platform::Mesh* mesh = nullptr;
  std::vector<glm::vec3> truth, working;
};

TEST_F(IcingLayerTest, TakeCopiesTheMeshSoThatTheTemplateKeepsItsShape) {
  ASSERT_NE(mesh, nullptr);
  EXPECT_NE(mesh, template_.get());
  EXPECT_EQ(filter->sharedMesh.get(), mesh) << "the layer draws its own copy";
  EXPECT_EQ(truth, template_->vertices);
  EXPECT_EQ(working, template_->vertices);

  IcingLayer::Collapse(working);
  const uint64_t revision = mesh->revision;
  IcingLayer::Write(mesh, working);
  EXPECT_EQ(mesh->revision, revision + 1);
  for (const glm::vec3& v : mesh->vertices) EXPECT_EQ(v, glm::vec3(0.0f));
  EXPECT_EQ(template_->vertices[0], glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_EQ(IcingLayer::Revealed(working), 0.0f);
}

TEST_F(IcingLayerTest, EachHitMovesAVertexWithinReachAFifthOfItsRemainingWay) {
  IcingLayer::Collapse(working);
  // A hit at the layer's origin, reach 0.5: vertex 0 lies exactly 0.5 away (it counts),
  // vertex 1 0.3 away, vertex 2 two away, untouched for ever.
  const glm::vec3 hit = kLayerAt;
  // The steps shrink: vertex 0 goes to 0.1, then to 0.1 + 0.2 * 0.4 = 0.18, which is 0.5 * (1 -
  // 0.8^2).
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("hits: " + std::to_string(n));
    IcingLayer::Restore(working, truth, filter, hit, 0.5f);
    const float share = 1.0f - std::pow(0.8f, static_cast<float>(n));
    EXPECT_NEAR(working[0].x, 0.5f * share, 1e-5f);
    EXPECT_NEAR(working[1].y, 0.3f * share, 1e-5f);
    EXPECT_EQ(working[2], glm::vec3(0.0f));
    // This holds from the first hit on, because the share counts the vertices that have left the
    // origin, not how far they have come.
    EXPECT_NEAR(IcingLayer::Revealed(working), 2.0f / 3.0f, 1e-6f);
  }
  EXPECT_NEAR(working[1].y / 0.3f, 0.8926f, 1e-4f) << "about 89 % after ten hits";
}

TEST_F(IcingLayerTest, TheReachIsMeasuredFromTheLayersWorldPositionAlone) {
  struct Case {
    const char* name;
    glm::vec3 hit;
    float radius;
    std::vector<bool> moved;
  };
  // If turn and scale counted, vertex 0 would lie a whole unit off along z and the first hit would
  // miss it. The hits at 0.6 and 0.71 are 0.1 and 0.21 from it, against a reach of 0.2. The last
  // row shows that the limit is inclusive: a distance of 0 passes a radius of 0.
  const Case cases[] = {
      {"beside vertex 0 only", kLayerAt + glm::vec3(0.6f, 0.0f, 0.0f), 0.2f, {true, false, false}},
      {"just beyond vertex 0", kLayerAt + glm::vec3(0.71f, 0.0f, 0.0f), 0.2f, {false, false, false}},
      {"at vertex 2", kLayerAt + glm::vec3(0.0f, 0.0f, -2.0f), 0.01f, {false, false, true}},
      {"everything", kLayerAt, 3.0f, {true, true, true}},
      {"no reach", kLayerAt + glm::vec3(0.5f, 0.0f, 0.0f), 0.0f, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IcingLayer::Collapse(working);
    IcingLayer::Restore(working, truth, filter, c.hit, c.radius);
    for (size_t i = 0; i < working.size(); ++i) EXPECT_EQ(working[i] != glm::vec3(0.0f), c.moved[i]) << i;
  }
}

TEST(IcingLayerBareTest, ALayerWithoutMeshTakesNothingAndIsNeverTouched) {
  platform::World world;
  auto* bare = world.CreateObject("Bare")->AddComponent<platform::MeshFilter>();
  // Filled beforehand, so that the empty lists below prove that Take clears them even when it
  // finds no mesh.
  std::vector<glm::vec3> truth{{1, 1, 1}}, working{{1, 1, 1}};
  EXPECT_EQ(IcingLayer::Take(bare, truth, working), nullptr);
  EXPECT_TRUE(truth.empty());
  EXPECT_TRUE(working.empty());
  EXPECT_EQ(IcingLayer::Take(nullptr, truth, working), nullptr);
  IcingLayer::Write(nullptr, working);
  IcingLayer::Restore(working, truth, nullptr, glm::vec3(0.0f), 1.0f);
  // The list is empty by now, and the share of no vertices must come out as 0.
  EXPECT_EQ(IcingLayer::Revealed(working), 0.0f);
}

}  // namespace
