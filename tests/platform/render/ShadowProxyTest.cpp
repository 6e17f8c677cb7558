// Shadow stand-ins: one prism per connected part of a mesh.
#include "platform/render/ShadowProxy.h"

#include "platform/render/MeshKit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks that ShadowProxy::Build turns a mesh into one matrix per connected part, and that the
// unit prism is well formed. PartsOf hands a mesh's vertices and indices to Build and returns the
// matrices it fills in. The tests read a part's size from the diagonal of its matrix and its
// centre from the fourth column.
std::vector<glm::mat4> PartsOf(const Mesh& m) {
  std::vector<glm::mat4> parts;
  ShadowProxy::Build(m.vertices, m.indices, parts);
  return parts;
}

TEST(ShadowProxyTest, OnePrismPerConnectedPart) {
  const Mesh top = MeshKit::Cylinder({1.0f, 0.1f, 16, true, true, true});  // flat: split vertices, one part
  const Mesh seat = MeshKit::Box({0.5f, 0.1f, 0.5f});
  const Mesh sprinkle = MeshKit::Sphere({0.02f, 4, 2});
  const MeshPart parts[] = {{&top, glm::translate(glm::mat4(1), glm::vec3(0, 0.7f, 0)), glm::vec4(1)},
                            {&seat, glm::translate(glm::mat4(1), glm::vec3(1.5f, 0.4f, 0)), glm::vec4(1)},
                            {&seat, glm::translate(glm::mat4(1), glm::vec3(-1.5f, 0.4f, 0)), glm::vec4(1)},
                            {&sprinkle, glm::translate(glm::mat4(1), glm::vec3(0, 0.85f, 0)), glm::vec4(1)}};
  const std::vector<glm::mat4> prisms = PartsOf(MeshKit::Merge(parts));
  // ASSERT ends the test on a wrong count, so the indexing below stays in range.
  ASSERT_EQ(prisms.size(), 3u) << "the top and two seats; the sprinkle is too small to miss";
  // Largest first: the table top, 2 wide and 0.1 high around y = 0.75.
  EXPECT_NEAR(prisms[0][0][0], 2.0f, 1e-3f);
  EXPECT_NEAR(prisms[0][1][1], 0.1f, 1e-3f);
  // The cylinder stands on its own y = 0, so its centre lies at 0.7 + 0.1 / 2.
  EXPECT_NEAR(prisms[0][3][1], 0.75f, 1e-3f);
  // Both seats are equally large, so either may come second and the sign of x is left open.
  EXPECT_NEAR(std::abs(prisms[1][3][0]), 1.5f, 1e-3f);
}

TEST(ShadowProxyTest, EmptyAndFlatMeshes) {
  EXPECT_TRUE(PartsOf(Mesh{}).empty());
  const std::vector<glm::mat4> disc = PartsOf(MeshKit::Disc({0.5f, 16}));
  ASSERT_EQ(disc.size(), 1u);
  EXPECT_GT(disc[0][1][1], 0.0f) << "a disc keeps a little thickness, so its prism has sides";
}

TEST(ShadowProxyTest, TheUnitPrismFillsTheUnitBox) {
  const Mesh prism = ShadowProxy::UnitPrism();
  const Bounds b = MeshKit::ComputeBounds(prism);
  EXPECT_EQ(b.min, glm::vec3(-0.5f));
  EXPECT_EQ(b.max, glm::vec3(0.5f));
  for (size_t t = 0; t < prism.indices.size(); t += 3) {
    const glm::vec3 a = prism.vertices[prism.indices[t]], c1 = prism.vertices[prism.indices[t + 1]],
                    c2 = prism.vertices[prism.indices[t + 2]];
    // The prism surrounds the origin, so an outward normal points the same way as its triangle's
    // centroid.
    EXPECT_GT(glm::dot(glm::cross(c1 - a, c2 - a), (a + c1 + c2) / 3.0f), 0.0f) << "wound outward, triangle " << t / 3;
  }
}

}  // namespace
}  // namespace platform
