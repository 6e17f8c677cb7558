// The modelling vocabulary's shapes that the eye checks least: a floor tile drawn as
// its top alone must still cover the whole tile, facing up, at the tile's height.
#include "content/Models.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>

namespace {

TEST(ModelsTest, TheTopOfABoxIsTwoUpwardTrianglesOverItsWholeTopAndNothingElse) {
  const glm::vec3 lo{-16.0f, -0.1f, 4.0f}, hi{-14.0f, 0.0f, 6.0f};
  const content::Piece top = content::TopOf(lo, hi, glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));
  const content::Piece block = content::Block(lo, hi, top.colour);
  const platform::Mesh& mesh = top.mesh;
  ASSERT_EQ(mesh.triangleCount(), 2u);
  ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
  // Texture coordinates are all or nothing: one per vertex when the box's own mesh has them, none
  // when it has none.
  EXPECT_EQ(mesh.uvs.size(), block.mesh.uvs.empty() ? 0u : mesh.vertices.size());
  EXPECT_EQ(top.place, block.place) << "placed as the box is";

  // The bounds start inverted, so the first corner replaces both.
  glm::vec3 min(1e9f), max(-1e9f);
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
                    c = mesh.vertices[mesh.indices[t + 2]];
    // The cross product's y is positive only for this winding; a triangle without area gives 0 and
    // fails too. For example, edges (0, 0, 2) and (2, 0, 2) give y = 2 * 2 - 0 * 2 = 4.
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces up, counter-clockwise from above";
    for (const glm::vec3& v : {a, b, c}) {
      min = glm::min(min, glm::vec3(top.place * glm::vec4(v, 1.0f)));
      max = glm::max(max, glm::vec3(top.place * glm::vec4(v, 1.0f)));
    }
  }
  for (const glm::vec3& n : mesh.normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(min.x, lo.x);
  EXPECT_FLOAT_EQ(max.x, hi.x);
  EXPECT_FLOAT_EQ(min.z, lo.z);
  EXPECT_FLOAT_EQ(max.z, hi.z);
  // Lowest and highest corner both lie at hi.y, here 0, so no corner is left down at lo.y = -0.1.
  EXPECT_FLOAT_EQ(min.y, hi.y);
  EXPECT_FLOAT_EQ(max.y, hi.y);
}

}  // namespace
