// A flat-shaded mesh's corners are shared where they draw the same, and only there.
#include "platform/render/GpuMesh.h"
#include "platform/render/GpuVertex.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

GpuVertex Corner(glm::vec3 position, glm::vec3 normal, glm::vec2 uv = glm::vec2(0.0f), uint8_t red = 255) {
  GpuVertex v{};
  v.position = position;
  v.normal = normal;
  v.uv = uv;
  v.color[0] = red;
  v.color[1] = v.color[2] = v.color[3] = 255;
  v.outlineNormal = normal;
  return v;
}

// Two triangles of a quad, corners 1 and 2 of the first at corners 0 and 2 of the
// second; `second` changes what the second triangle's copies of them carry.
struct Case {
  std::string name;
  GpuVertex (*second)(glm::vec3 position);
  size_t kept;
};

const glm::vec3 kUp(0, 1, 0);

TEST(WeldCornersTest, CornersThatDrawTheSameAreSharedAndNoOthers) {
  const Case cases[] = {
      {"one flat side", [](glm::vec3 p) { return Corner(p, kUp); }, 4},
      {"a normal off by rounding", [](glm::vec3 p) { return Corner(p, glm::normalize(glm::vec3(1e-5f, 1, 0))); }, 4},
      {"minus zero", [](glm::vec3 p) { return Corner(p + glm::vec3(-0.0f), kUp); }, 4},
      {"a crease", [](glm::vec3 p) { return Corner(p, glm::normalize(glm::vec3(0.1f, 1, 0))); }, 6},
      {"another uv", [](glm::vec3 p) { return Corner(p, kUp, glm::vec2(0.5f)); }, 6},
      {"another colour", [](glm::vec3 p) { return Corner(p, kUp, glm::vec2(0.0f), 254); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 a(0, 0, 0), b(1, 0, 0), d(1, 0, 1), e(0, 0, 1);
    std::vector<GpuVertex> vertices{Corner(a, kUp), Corner(b, kUp), Corner(d, kUp),
                                    c.second(a), c.second(d), Corner(e, kUp)};
    const std::vector<GpuVertex> before = vertices;
    const std::vector<uint32_t> indices{0, 1, 2, 3, 4, 5};
    std::vector<uint32_t> out;
    WeldCorners(vertices, indices, out);
    EXPECT_EQ(vertices.size(), c.kept);
    ASSERT_EQ(out.size(), indices.size());
    // Every corner of every triangle is where it was, with what it had but for rounding.
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_LT(out[i], vertices.size());
      const GpuVertex& now = vertices[out[i]];
      EXPECT_EQ(now.position, before[i].position + glm::vec3(0.0f)) << "corner " << i;
      EXPECT_NEAR(glm::length(now.normal - before[i].normal), 0.0f, 1e-3f) << "corner " << i;
      EXPECT_EQ(now.uv, before[i].uv) << "corner " << i;
      EXPECT_EQ(now.color[0], before[i].color[0]) << "corner " << i;
    }
    // The first triangle keeps its numbers: what is left keeps the order it came in.
    EXPECT_EQ(out[0], 0u);
    EXPECT_EQ(out[1], 1u);
    EXPECT_EQ(out[2], 2u);
  }
}

TEST(WeldCornersTest, AFanSharesItsCentreAndRim) {
  // Eight triangles round a centre, three corners each, as a flat disc comes.
  std::vector<GpuVertex> vertices;
  std::vector<uint32_t> indices;
  const int kSides = 8;
  for (int i = 0; i < kSides; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides;
    const float a1 = glm::two_pi<float>() * static_cast<float>((i + 1) % kSides) / kSides;
    for (const glm::vec3& p : {glm::vec3(0.0f), glm::vec3(std::cos(a0), 0, std::sin(a0)),
                               glm::vec3(std::cos(a1), 0, std::sin(a1))}) {
      indices.push_back(static_cast<uint32_t>(vertices.size()));
      vertices.push_back(Corner(p, kUp));
    }
  }
  std::vector<uint32_t> out;
  WeldCorners(vertices, indices, out);
  EXPECT_EQ(vertices.size(), static_cast<size_t>(kSides + 1));
  for (size_t t = 0; t < out.size(); t += 3) EXPECT_EQ(out[t], 0u) << "every triangle starts at the one centre";
}

TEST(WeldCornersTest, AnIndexPastTheVerticesStaysPastThem) {
  std::vector<GpuVertex> vertices{Corner({0, 0, 0}, kUp), Corner({1, 0, 0}, kUp), Corner({0, 0, 0}, kUp)};
  const std::vector<uint32_t> indices{0, 1, 7};
  std::vector<uint32_t> out;
  WeldCorners(vertices, indices, out);
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_GE(out[2], vertices.size());
}

}  // namespace
}  // namespace platform
