// Procedural shapes: well-formed, outward, watertight where closed, sized by their
// parameters; the curl blend shape; merging.
#include "platform/render/MeshKit.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

namespace platform {
namespace {

// Builds procedural meshes and checks them by geometry rather than by stored vertex data. A table
// of shapes, each with expected bounds and volume, drives the parameterized tests, which build
// every entry both smooth and flat. The small helpers beneath turn a mesh into corners, face
// normals, enclosed volume and edge pairs, and the tests combine these. The later tests stand
// alone and cover the lathe, the curl blend shape, merging and recomputed normals.
constexpr float kPi = glm::pi<float>();
// Serves both as the tolerance for lengths and distances and as the grid step of Key, so changing
// it also changes which points count as the same.
constexpr float kEps = 1e-4f;

// Corner `k` (0 to 2) of triangle `t`. Nothing is range-checked, so `t` must stay below
// triangleCount().
glm::vec3 Corner(const Mesh& m, size_t t, int k) { return m.vertices[m.indices[t * 3 + k]]; }

// The right-hand rule: corners that run counter-clockwise seen from outside give an outward
// normal. A triangle without area normalizes a zero vector to NaN, and every comparison with that
// is false.
glm::vec3 FaceNormal(const Mesh& m, size_t t) {
  return glm::normalize(glm::cross(Corner(m, t, 1) - Corner(m, t, 0), Corner(m, t, 2) - Corner(m, t, 0)));
}

// Divergence theorem: positive only when the triangles face outward.
float SignedVolume(const Mesh& m) {
  // Each term is six times the signed volume of the tetrahedron from the origin to one triangle,
  // hence the division by 6 at the end. The origin may lie outside the mesh, because in a closed
  // one the surplus cancels. The sum is kept in double to limit rounding.
  double v = 0.0;
  for (size_t t = 0; t < m.triangleCount(); ++t)
    v += glm::dot(Corner(m, t, 0), glm::cross(Corner(m, t, 1), Corner(m, t, 2)));
  return static_cast<float>(v / 6.0);
}

using PointKey = std::array<long, 3>;
// Rounds a position to whole steps of kEps, so 0.5 becomes 5000 and both 0 and -0 become 0.
// Vertices that differ only by rounding noise then usually share a key and can be looked up in a
// map.
PointKey Key(const glm::vec3& p) {
  return {std::lround(p.x / kEps), std::lround(p.y / kEps), std::lround(p.z / kEps)};
}

// Closed and consistently wound: every edge is met once in each direction.
int UnmatchedEdges(const Mesh& m) {
  // Edges are keyed by position, not by vertex index, because seams, hard creases and flat shading
  // put several vertices at one point. Comparing indices would report borders where the surface is
  // closed.
  std::map<std::pair<PointKey, PointKey>, int> edges;
  for (size_t t = 0; t < m.triangleCount(); ++t)
    for (int k = 0; k < 3; ++k) ++edges[{Key(Corner(m, t, k)), Key(Corner(m, t, (k + 1) % 3))}];
  int unmatched = 0;
  for (const auto& [edge, count] : edges) {
    // Two neighbours wound the same way cross their common edge in opposite directions, a to b and
    // b to a. A border edge has no way back, so a lone triangle gives 3.
    auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) ++unmatched;
  }
  return unmatched;
}

// Minkowski sum of the inner box with a ball of the rounding radius.
float RoundedBoxVolume(glm::vec3 size, float r) {
  // The inner box is what remains after taking the radius off both ends of each axis, so every
  // side must be at least 2r. A size of 1.0, 0.6, 0.8 with r = 0.15 leaves 0.7, 0.3, 0.5.
  const glm::vec3 c = size - 2.0f * r;
  // The terms are the inner box, the slabs on its six faces, the twelve quarter-round edges (three
  // whole cylinders) and the eight corners (one whole ball). For the size above: 0.105 + 0.213 +
  // 0.106 + 0.014, about 0.438.
  return c.x * c.y * c.z + 2.0f * r * (c.x * c.y + c.y * c.z + c.z * c.x) + kPi * r * r * (c.x + c.y + c.z) +
         4.0f / 3.0f * kPi * r * r * r;
}

// One row of the shape table. `build` makes the mesh in either shading, a `volume` of exactly 0
// selects the open-surface check, and `convex` admits the row to the stricter normal test.
struct ShapeCase {
  std::string name;
  std::function<Mesh(bool flat)> build;
  glm::vec3 min, max;  // expected bounds
  float volume;        // analytic volume; 0 for an open surface
  float tolerance;     // relative volume error allowed at these counts
  bool convex;
};

// Height of a cap cut from a unit ball 60 degrees from the pole: 1 - 0.5 = 0.5. It is computed at
// start-up, so it must stay above kShapes, whose initializers read it.
const float kDomeHeight = 1.0f - std::cos(glm::radians(60.0f));

const ShapeCase kShapes[] = {
    {"Sphere", [](bool f) { return MeshKit::Sphere({.radius = 0.7f, .segments = 24, .rings = 12, .flat = f}); },
     glm::vec3(-0.7f), glm::vec3(0.7f), 4.0f / 3.0f * kPi * 0.343f, 0.04f, true},
    {"Cylinder", [](bool f) { return MeshKit::Cylinder({.radius = 0.5f, .height = 1.2f, .segments = 24, .flat = f}); },
     {-0.5f, 0.0f, -0.5f}, {0.5f, 1.2f, 0.5f}, kPi * 0.25f * 1.2f, 0.015f, true},
    {"OpenCylinder",
     [](bool f) { return MeshKit::Cylinder({.height = 2.0f, .capTop = false, .capBottom = false, .flat = f}); },
     {-0.5f, 0.0f, -0.5f}, {0.5f, 2.0f, 0.5f}, 0.0f, 0.0f, false},
    {"Tube",
     [](bool f) { return MeshKit::Tube({.radius = 0.5f, .innerRadius = 0.4f, .height = 0.3f, .segments = 24, .flat = f}); },
     {-0.5f, 0.0f, -0.5f}, {0.5f, 0.3f, 0.5f}, kPi * (0.25f - 0.16f) * 0.3f, 0.015f, false},
    {"Cone", [](bool f) { return MeshKit::Cone({.radius = 0.5f, .height = 1.0f, .segments = 24, .flat = f}); },
     {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, kPi * 0.25f / 3.0f, 0.015f, true},
    {"Frustum",
     [](bool f) { return MeshKit::Cone({.radius = 0.6f, .topRadius = 0.4f, .height = 0.3f, .segments = 24, .flat = f}); },
     {-0.6f, 0.0f, -0.6f}, {0.6f, 0.3f, 0.6f}, kPi * 0.3f / 3.0f * (0.36f + 0.24f + 0.16f), 0.015f, true},
    {"Dome60",
     [](bool f) { return MeshKit::Dome({.radius = 1.0f, .angleDegrees = 60.0f, .segments = 24, .rings = 6, .flat = f}); },
     {-std::sin(glm::radians(60.0f)), 0.0f, -std::sin(glm::radians(60.0f))},
     {std::sin(glm::radians(60.0f)), kDomeHeight, std::sin(glm::radians(60.0f))},
     kPi * kDomeHeight * kDomeHeight * (3.0f - kDomeHeight) / 3.0f, 0.03f, true},
    {"Hemisphere", [](bool f) { return MeshKit::Hemisphere(0.5f, 24, 6, f); }, {-0.5f, 0.0f, -0.5f},
     {0.5f, 0.5f, 0.5f}, 2.0f / 3.0f * kPi * 0.125f, 0.03f, true},
    {"OpenDome", [](bool f) { return MeshKit::Dome({.base = false, .flat = f}); }, {-0.5f, 0.0f, -0.5f},
     {0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, false},
    {"Capsule",
     [](bool f) { return MeshKit::Capsule({.radius = 0.3f, .height = 1.2f, .segments = 24, .rings = 4, .flat = f}); },
     {-0.3f, 0.0f, -0.3f}, {0.3f, 1.2f, 0.3f}, kPi * 0.09f * 0.6f + 4.0f / 3.0f * kPi * 0.027f, 0.03f, true},
    {"Box",
     [](bool f) {
       // Box is called without a flat setting, so the flat variant is split up afterwards.
       Mesh m = MeshKit::Box({1.2f, 0.8f, 0.6f});
       if (f) MeshKit::Flatten(m);
       return m;
     }, {-0.6f, 0.0f, -0.3f}, {0.6f, 0.8f, 0.3f},
     1.2f * 0.8f * 0.6f, 1e-4f, true},
    {"RoundedBox",
     [](bool f) { return MeshKit::RoundedBox({.size = {1.0f, 0.6f, 0.8f}, .radius = 0.15f, .segments = 4, .flat = f}); },
     {-0.5f, 0.0f, -0.4f}, {0.5f, 0.6f, 0.4f}, RoundedBoxVolume({1.0f, 0.6f, 0.8f}, 0.15f), 0.01f, true},
    {"Torus",
     [](bool f) {
       // The tube's centre line runs at radius 0.5 and the tube adds 0.15, which gives the 0.65 in
       // the bounds. The volume is the tube's cross-section times the length of that line, 2π² ·
       // 0.5 · 0.15², about 0.222.
       return MeshKit::Torus({.radius = 0.5f, .tubeRadius = 0.15f, .segments = 32, .rings = 16, .flat = f});
     },
     {-0.65f, -0.15f, -0.65f}, {0.65f, 0.15f, 0.65f}, 2.0f * kPi * kPi * 0.5f * 0.0225f, 0.04f, false},
    {"Disc", [](bool f) { return MeshKit::Disc({.radius = 0.4f, .rings = 2, .flat = f}); }, {-0.4f, 0.0f, -0.4f},
     {0.4f, 0.0f, 0.4f}, 0.0f, 0.0f, false},
    {"LayerDisc",
     [](bool f) { return MeshKit::LayerDisc({.radius = 0.5f, .thickness = 0.1f, .segments = 24, .flat = f}); },
     {-0.5f, 0.0f, -0.5f}, {0.5f, 0.1f, 0.5f}, kPi * 0.25f * 0.1f, 0.015f, true},
    // Base and lip are one thickness thick throughout: the volume is π R² t.
    {"Plate", [](bool f) { return MeshKit::Plate({.segments = 32, .flat = f}); }, {-0.5f, 0.0f, -0.5f},
     {0.5f, 0.08f, 0.5f}, kPi * 0.25f * 0.02f, 0.01f, false},
};

using ShapeParam = std::tuple<ShapeCase, bool>;  // the shape, and whether it is flat shaded

// "SphereFlat", "TorusSmooth": the test's name and its parameter in the log (not the case's bytes).
std::string ShapeName(const ShapeParam& param) {
  // GoogleTest uses this as part of the test name, so row names must be unique and hold only
  // letters, digits or underscores.
  return std::get<0>(param).name + (std::get<1>(param) ? "Flat" : "Smooth");
}

// Found through the namespace of ShapeCase, a template argument of the tuple, and preferred to
// GoogleTest's own tuple printer because it is not a template.
void PrintTo(const ShapeParam& param, std::ostream* os) { *os << ShapeName(param); }

std::string CaseName(const testing::TestParamInfo<ShapeParam>& info) { return ShapeName(info.param); }

// GoogleTest creates a fresh fixture for each test and parameter, so SetUp builds a new mesh every
// time and no test sees another's changes.
class ShapeTest : public testing::TestWithParam<ShapeParam> {
 protected:
  void SetUp() override { mesh = shape().build(flat()); }
  const ShapeCase& shape() const { return std::get<0>(GetParam()); }
  bool flat() const { return std::get<1>(GetParam()); }
  Mesh mesh;
};

// The order matters: Corner reads without checking, so the index count and range are asserted
// before any triangle is measured. The cross product's length is twice the triangle's area.
TEST_P(ShapeTest, TrianglesIndexExistingVerticesAndHaveArea) {
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
  for (size_t t = 0; t < mesh.triangleCount(); ++t)
    ASSERT_GT(glm::length(glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0))),
              1e-9f)
        << "triangle " << t;
}

TEST_P(ShapeTest, NormalsAreUnitAndAgreeWithTheWinding) {
  ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
  for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, kEps);
  // Flat faces carry exactly their face normal; smooth ones lean no more than a right angle.
  const float least = flat() ? 1.0f - kEps : 0.0f;
  for (size_t t = 0; t < mesh.triangleCount(); ++t) {
    const glm::vec3 face = FaceNormal(mesh, t);
    // Both vectors are unit length, so the dot product is the cosine of the angle between them.
    // The flat limit of 0.9999 allows about 0.8 degrees.
    for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[t * 3 + k]]), least) << "triangle " << t;
  }
}

TEST_P(ShapeTest, FlatShadingGivesEveryTriangleItsOwnVertices) {
  if (flat()) {
    // Three vertices for each triangle, none shared, since a shared vertex could hold only one
    // normal.
    EXPECT_EQ(mesh.vertices.size(), mesh.indices.size());
  } else {
    EXPECT_LT(mesh.vertices.size(), mesh.indices.size());  // smooth shapes share vertices
  }
}

TEST_P(ShapeTest, UvsLieInTheUnitSquare) {
  ASSERT_EQ(mesh.uvs.size(), mesh.vertices.size());
  for (const glm::vec2& uv : mesh.uvs) {
    ASSERT_GE(uv.x, 0.0f);
    ASSERT_LE(uv.x, 1.0f);
    ASSERT_GE(uv.y, 0.0f);
    ASSERT_LE(uv.y, 1.0f);
  }
}

// Bounds are held to kEps although volumes get a wider margin: facets cut inside the round
// surface, but their vertices lie on it. With 24 segments of 15 degrees, the sixth step lands on
// the next axis, so the extremes are met.
TEST_P(ShapeTest, BoundsMatchTheParameters) {
  const Bounds b = MeshKit::ComputeBounds(mesh);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(b.min[axis], shape().min[axis], kEps) << "axis " << axis;
    EXPECT_NEAR(b.max[axis], shape().max[axis], kEps) << "axis " << axis;
  }
}

TEST_P(ShapeTest, WatertightExactlyWhenClosedWithTheAnalyticVolume) {
  // Without a closed surface the signed volume depends on where the origin lies, so open shapes
  // are checked only for having a border.
  if (shape().volume == 0.0f) {
    EXPECT_GT(UnmatchedEdges(mesh), 0) << "an open surface has a border";
    return;
  }
  EXPECT_EQ(UnmatchedEdges(mesh), 0);
  const float v = SignedVolume(mesh);
  EXPECT_GT(v, 0.0f);
  // A ring of 24 straight sides encloses about 98.9% of its circle, so the cylinder falls 1.1%
  // short, within its 0.015. Lowering a segment count in the table needs a wider tolerance.
  EXPECT_NEAR(v / shape().volume, 1.0f, shape().tolerance);
}

INSTANTIATE_TEST_SUITE_P(MeshKit, ShapeTest, testing::Combine(testing::ValuesIn(kShapes), testing::Bool()), CaseName);

std::vector<ShapeCase> ConvexShapes() {
  std::vector<ShapeCase> out;
  for (const ShapeCase& c : kShapes)
    if (c.convex) out.push_back(c);
  return out;
}

using ConvexShapeTest = ShapeTest;

// In a convex solid the centre lies behind every face, so outward normals point away from it. This
// fails for a tube or torus, whose inner walls face the axis, and for a flat disc, where the
// product is 0.
TEST_P(ConvexShapeTest, NormalsPointAwayFromTheCentre) {
  const glm::vec3 centre = MeshKit::ComputeBounds(mesh).Center();
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    ASSERT_GT(glm::dot(mesh.normals[i], mesh.vertices[i] - centre), 0.0f) << "vertex " << i;
}

// The alias gives these cases a suite name of their own, so the convex-only test runs on the
// filtered rows and not on the whole table.
INSTANTIATE_TEST_SUITE_P(MeshKit, ConvexShapeTest, testing::Combine(testing::ValuesIn(ConvexShapes()), testing::Bool()),
                         CaseName);

// --- lathe -------------------------------------------------------------------------

// Normals of all vertices standing at `p`.
std::vector<glm::vec3> NormalsAt(const Mesh& m, const glm::vec3& p) {
  // `p` must be a point where the mesh has a vertex; otherwise the result is empty and a loop over
  // it checks nothing.
  std::vector<glm::vec3> out;
  for (size_t i = 0; i < m.vertices.size(); ++i)
    if (glm::distance(m.vertices[i], p) < kEps) out.push_back(m.normals[i]);
  return out;
}

TEST(MeshKitTest, LatheTurnsSharperThanTheCreaseAngleAreHardEdges) {
  // Pairs of radius and height: out along the base, up the wall, back in along the top. Each bend
  // is 90 degrees.
  const glm::vec2 profile[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}};
  const glm::vec3 rim(0.0f, 1.0f, 0.5f);
  const Mesh hard = MeshKit::Lathe(profile, 8);
  bool up = false, out = false;
  // The rim holds several vertices in no assumed order, so the flags only record that both a
  // straight-up and a straight-out normal turned up.
  for (const glm::vec3& n : NormalsAt(hard, rim)) {
    up = up || glm::distance(n, glm::vec3(0, 1, 0)) < kEps;
    out = out || glm::distance(n, glm::vec3(0, 0, 1)) < kEps;
  }
  EXPECT_TRUE(up && out);
  // A crease limit of 120 degrees exceeds the 90 degree bend, so the rim is smoothed and its
  // normal lies halfway between up and out.
  const Mesh soft = MeshKit::Lathe(profile, 8, 120.0f);
  for (const glm::vec3& n : NormalsAt(soft, rim)) EXPECT_NEAR(glm::distance(n, glm::normalize(glm::vec3(0, 1, 1))), 0.0f, kEps);
}

TEST(MeshKitTest, SmoothShapesHaveOneNormalPerPointSeamsAndLoopsIncluded) {
  const Mesh shapes[] = {MeshKit::Sphere(), MeshKit::Torus(), MeshKit::Capsule()};
  for (const Mesh& m : shapes) {
    std::map<PointKey, glm::vec3> seen;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      // The first vertex at a point sets the normal, and emplace leaves it in place for later
      // ones, which are compared with it. This catches a seam whose two sides shade differently.
      auto [it, fresh] = seen.emplace(Key(m.vertices[i]), m.normals[i]);
      if (!fresh) {
        ASSERT_LT(glm::distance(it->second, m.normals[i]), kEps) << m.name << " vertex " << i;
      }
    }
  }
}

TEST(MeshKitTest, ConeTipStaysPointedWhileSpherePoleIsRound) {
  const Mesh cone = MeshKit::Cone();
  // The tip keeps the slopes' normals: with radius 0.5 and height 1 their y is about 0.45, while
  // averaging them round the tip would give 1.
  for (const glm::vec3& n : NormalsAt(cone, {0.0f, 1.0f, 0.0f})) EXPECT_LT(n.y, 0.9f);
  const Mesh sphere = MeshKit::Sphere();
  for (const glm::vec3& n : NormalsAt(sphere, {0.0f, 0.5f, 0.0f})) EXPECT_NEAR(n.y, 1.0f, kEps);
}

// --- curl --------------------------------------------------------------------------

TEST(MeshKitTest, CurlMovesNothingAtTheFixedEdgeAndMostAtTheCurledEdge) {
  constexpr float kRadius = 0.5f;
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat" : "smooth");
    const Mesh m = MeshKit::LayerDisc({.radius = kRadius, .flat = flat});
    ASSERT_EQ(m.blendShapes.size(), 1u);
    const BlendShape& curl = m.blendShapes[0];
    EXPECT_EQ(curl.name, "Curl");
    ASSERT_EQ(curl.deltaVertices.size(), m.vertices.size());
    ASSERT_EQ(curl.deltaNormals.size(), m.vertices.size());
    size_t largest = 0;
    int fixedEdge = 0;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      if (glm::length(curl.deltaVertices[i]) > glm::length(curl.deltaVertices[largest])) largest = i;
      // The fixed edge is the rim at x = -radius. Counting the vertices found there keeps the
      // check from passing on none.
      if (m.vertices[i].x < -kRadius + kEps) {
        ++fixedEdge;
        EXPECT_LT(glm::length(curl.deltaVertices[i]), kEps);
      }
    }
    EXPECT_GT(fixedEdge, 0);
    // The vertex that moves farthest must sit on the opposite rim, at x = +radius, and travel more
    // than one radius.
    EXPECT_NEAR(m.vertices[largest].x, kRadius, kEps);
    EXPECT_GT(glm::length(curl.deltaVertices[largest]), kRadius);
  }
}

TEST(MeshKitTest, FullyCurledLayerIsStillAnOutwardMeshLiftedOffTheFloor) {
  for (const bool flat : {false, true}) {
    SCOPED_TRACE(flat ? "flat" : "smooth");
    Mesh m = MeshKit::LayerDisc({.flat = flat});
    const BlendShape& curl = m.blendShapes[0];
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      // Adds the deltas at full weight. The normal is not normalized again, so its delta must lead
      // exactly to another unit vector.
      m.vertices[i] += curl.deltaVertices[i];
      m.normals[i] += curl.deltaNormals[i];
      ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, kEps);
    }
    // A separate loop, because a face normal is only right once all three corners have moved.
    for (size_t t = 0; t < m.triangleCount(); ++t)
      for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(FaceNormal(m, t), m.normals[m.indices[t * 3 + k]]), 0.0f);
    EXPECT_GT(SignedVolume(m), 0.0f);
    EXPECT_GT(MeshKit::ComputeBounds(m).max.y, 0.3f);  // the roll stands well above the layer
  }
}

// --- merge and helpers -----------------------------------------------------------

TEST(MeshKitTest, MergeKeepsCountsAndPlacesAndTintsEachPart) {
  const Mesh box = MeshKit::Box();
  const Mesh sphere = MeshKit::Sphere();
  const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, 0.0f});
  // A mirror in x, doubled in size: the sphere's triangles must still face out.
  const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), {-2.0f, 2.0f, 2.0f});
  // The part without a mesh must add nothing: the counts below are those of the box and the sphere
  // alone.
  const MeshPart parts[] = {{&box, moved, red}, {nullptr}, {&sphere, mirrored, blue}};
  const Mesh m = MeshKit::Merge(parts);

  ASSERT_EQ(m.vertices.size(), box.vertices.size() + sphere.vertices.size());
  ASSERT_EQ(m.indices.size(), box.indices.size() + sphere.indices.size());
  ASSERT_EQ(m.colors.size(), m.vertices.size());
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  // Parts are laid out in the order given, so the box's vertices come first and the sphere's start
  // here.
  const size_t split = box.vertices.size();
  for (size_t i = 0; i < m.vertices.size(); ++i) ASSERT_EQ(m.colors[i], i < split ? red : blue);

  const Bounds b = MeshKit::ComputeBounds(m);
  EXPECT_NEAR(b.min.x, -1.0f, kEps);  // the sphere, twice its radius of 0.5
  EXPECT_NEAR(b.max.x, 2.5f, kEps);   // the box, moved
  EXPECT_NEAR(b.max.y, 1.0f, kEps);
  // The mirror's determinant is -2 · 2 · 2 = -8, which alone would turn the sphere inside out.
  // Adding +8 times its volume holds only if Merge reverses the winding of mirrored parts.
  EXPECT_NEAR(SignedVolume(m), SignedVolume(box) + 8.0f * SignedVolume(sphere), 1e-3f);
  for (size_t t = 0; t < m.triangleCount(); ++t)
    ASSERT_GT(glm::dot(FaceNormal(m, t), m.normals[m.indices[t * 3]]), 0.0f) << "triangle " << t;
}

TEST(MeshKitTest, MergeCarriesBlendShapesByNameWithZerosElsewhere) {
  const Mesh box = MeshKit::Box();
  const Mesh layer = MeshKit::LayerDisc();
  // A pure shift leaves offsets unchanged, so the layer's deltas can be compared directly; a turn
  // or scale would alter them.
  const glm::mat4 lifted = glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f});
  const MeshPart parts[] = {{&box}, {&layer, lifted}};
  const Mesh m = MeshKit::Merge(parts);
  ASSERT_EQ(m.blendShapes.size(), 1u);
  const BlendShape& curl = m.blendShapes[0];
  ASSERT_EQ(curl.deltaVertices.size(), m.vertices.size());
  ASSERT_EQ(curl.deltaNormals.size(), m.vertices.size());
  // The box has no curl of its own, but the merged shape needs one delta per vertex, so its share
  // is filled with zeros.
  for (size_t i = 0; i < box.vertices.size(); ++i) ASSERT_EQ(curl.deltaVertices[i], glm::vec3(0.0f));
  for (size_t i = 0; i < layer.vertices.size(); ++i)
    ASSERT_LT(glm::distance(curl.deltaVertices[box.vertices.size() + i], layer.blendShapes[0].deltaVertices[i]), kEps);
}

TEST(MeshKitTest, ComputeNormalsRecoversTheShapesOwnNormals) {
  Mesh sphere = MeshKit::Sphere({.segments = 24, .rings = 12});
  // A copy, because ComputeNormals overwrites the mesh's normals.
  const std::vector<glm::vec3> given = sphere.normals;
  MeshKit::ComputeNormals(sphere);
  for (size_t i = 0; i < given.size(); ++i) {
    // Seam and pole vertices are not shared, so only their own faces count there.
    ASSERT_GT(glm::dot(given[i], sphere.normals[i]), 0.95f) << "vertex " << i;
  }
  // After flattening no vertex is shared, so each recomputed normal comes from one face and must
  // match closely. The smooth sphere above gets 0.95, about 18 degrees.
  Mesh faceted = MeshKit::Box();
  MeshKit::Flatten(faceted);
  const std::vector<glm::vec3> faces = faceted.normals;
  MeshKit::ComputeNormals(faceted);
  for (size_t i = 0; i < faces.size(); ++i) ASSERT_LT(glm::distance(faces[i], faceted.normals[i]), kEps);
}

// No vertices must give exact zeros, not the extreme start values of a running minimum and
// maximum.
TEST(MeshKitTest, EmptyMeshHasZeroBounds) {
  const Bounds b = MeshKit::ComputeBounds(Mesh{});
  EXPECT_EQ(b.min, glm::vec3(0.0f));
  EXPECT_EQ(b.max, glm::vec3(0.0f));
}

}  // namespace
}  // namespace platform
