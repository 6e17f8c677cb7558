/*
 * Builds meshes from floor triangles and boxes and checks them against plain geometry: where nodes
 * lie, how far they keep from walls, what input is refused, how boxes cut them and where nearest
 * and random points fall. The fixture hands out a mesh not yet built, so a test first chooses its
 * floor and obstacles and then asks. Nodes are fetched after the last change and probed with
 * points computed from the same boxes. Box tests run one check over obstacles given to the build
 * and added afterwards, and the last test sends an agent over floor marked as passage.
 */
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/time/Clock.h"
#include "platform/scene/SceneObject.h"

#include "platform/nav/NavTestRoom.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace platform {
namespace {

using test::EmptyRoom;
using test::kRoomDepth;
using test::kRoomWidth;

// Enough for the spread test to be steady: an even draw puts about 100 points in each quarter of
// the room.
constexpr int kRandomDraws = 400;

// Goes through the nodes one by one and compares in x and z only, so a point's height plays no
// part.
bool OnAnyNode(const std::vector<NavNode>& nodes, const glm::vec3& p) {
  for (const NavNode& n : nodes)
    if (n.walkable && n.ContainsXZ(p)) return true;
  return false;
}

// A point of the box's footprint at local (u, v) in [-1, 1]² (scaled by `grow` beyond the half extents).
// The box turns as a scene object turns by the same yaw.
glm::vec3 BoxPoint(const NavBox& box, float u, float v, float grow = 0.0f) {
  // The same turn is built here and in InsideBox; the two must agree, or points made for a slanted
  // box would be tested against another one.
  const glm::quat turn = AngleAxis(box.yawDegrees, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
  // With half extents 1 and 0.6, (u, v) = (1, 0) and grow 0.5, the point lies 1.5 from the centre
  // along the box's right. Its height is 0, the level of the room's floor.
  return glm::vec3(box.center.x, 0.0f, box.center.z) + right * (u * (box.halfExtents.x + grow)) +
         forward * (v * (box.halfExtents.z + grow));
}

bool InsideBox(const NavBox& box, const glm::vec3& p) {
  const glm::quat turn = AngleAxis(box.yawDegrees, glm::vec3(0.0f, 1.0f, 0.0f));
  // Turns the point back into the box's own axes, so the half extents can be compared directly.
  // For a bench at (6, 12) with half extents 3 and 0.5, turned by 90 degrees, (6, 14.5) is 2.5
  // along its long side and so inside.
  const glm::vec3 local = glm::inverse(turn) * (p - box.center);
  return std::abs(local.x) <= box.halfExtents.x && std::abs(local.z) <= box.halfExtents.z;
}

class NavMeshTest : public ::testing::Test {
 protected:
  World world;
  // Initialised from world, so it must be declared after it. The mesh belongs to the world; this
  // is only a reference, and nothing is built yet.
  NavMesh& mesh = NavMesh::Of(world);
};

TEST_F(NavMeshTest, OneMeshPerWorld) {
  EXPECT_EQ(&NavMesh::Of(world), &mesh);
  // Both worlds are alive at once, so their meshes can't share an address by chance.
  World other;
  EXPECT_NE(&NavMesh::Of(other), &mesh);
}

TEST_F(NavMeshTest, RoomFloorBecomesWalkableNodesKeepingTheRadiusFromTheWalls) {
  NavBuildInput input = EmptyRoom();
  ASSERT_TRUE(mesh.Build(input));
  const std::vector<NavNode> nodes = mesh.Nodes();
  // Without this the loop below would have nothing to check and pass.
  ASSERT_FALSE(nodes.empty());
  float area = 0.0f;
  for (const NavNode& n : nodes) {
    EXPECT_TRUE(n.walkable);
    EXPECT_GE(n.vertexCount, 3);
    area += n.Area();
    for (int i = 0; i < n.vertexCount; ++i) {
      const glm::vec3& v = n.vertices[i];
      // One cell of slack, because the mesh's border follows the grid of cells and not the exact
      // distance from the wall.
      EXPECT_GE(v.x, input.agentRadius - input.cellSize);
      EXPECT_LE(v.x, kRoomWidth - input.agentRadius + input.cellSize);
      EXPECT_NEAR(v.y, 0.0f, 0.1f * input.cellHeight);  // the mesh lies on the floor, not a cell above
    }
  }
  const float inset = 2.0f * input.agentRadius;
  // The floor less a strip of one radius along each wall, within 3% of the whole floor. This also
  // covers the depth, which the vertex checks leave out, as well as holes and overlapping nodes.
  EXPECT_NEAR(area, (kRoomWidth - inset) * (kRoomDepth - inset), 0.03f * kRoomWidth * kRoomDepth);
}

TEST_F(NavMeshTest, RefusesInputOutOfItsLimits) {
  struct Case {
    std::string name;
    // Changes one thing in an input that is otherwise good, so the refusal can only come from
    // that.
    void (*spoil)(NavBuildInput&);
  };
  const Case cases[] = {
      {"no floor", [](NavBuildInput& in) { in = NavBuildInput{}; }},
      {"index past the vertices", [](NavBuildInput& in) { in.floorIndices.back() = 99; }},
      {"half a triangle", [](NavBuildInput& in) { in.floorIndices.pop_back(); }},
      {"zero cell size", [](NavBuildInput& in) { in.cellSize = 0.0f; }},
      {"zero radius", [](NavBuildInput& in) { in.agentRadius = 0.0f; }},
      {"height under three cells", [](NavBuildInput& in) { in.agentHeight = 2.0f * in.cellHeight; }},
      {"tiny tiles", [](NavBuildInput& in) { in.tileCells = 8; }},
      {"vertical slope limit", [](NavBuildInput& in) { in.maxSlopeDegrees = 90.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good mesh is built first: a refused build must also leave nothing of the earlier one
    // behind, so all the questions after it have to come back empty.
    ASSERT_TRUE(mesh.Build(EmptyRoom()));
    NavBuildInput input = EmptyRoom();
    c.spoil(input);
    EXPECT_FALSE(mesh.Build(input));
    EXPECT_FALSE(mesh.built());
    EXPECT_TRUE(mesh.Nodes().empty());
    EXPECT_FALSE(mesh.RandomWalkablePoint().has_value());
    EXPECT_FALSE(mesh.NearestPoint({5.0f, 0.0f, 5.0f}).has_value());
    EXPECT_FALSE(mesh.AddBoxObstacle(NavBox{{5.0f, 0.5f, 5.0f}, {1.0f, 0.5f, 1.0f}, 0.0f}));
  }
}

TEST_F(NavMeshTest, SteepFloorIsNotWalkable) {
  NavBuildInput input;
  // It rises 20 over a run of 10, far steeper than a walker can climb. The input itself is valid,
  // so the build succeeds and the mesh is merely empty.
  input.floorVertices = {{0, 0, 0}, {10, 0, 0}, {10, 20, 10}, {0, 20, 10}};  // 63 degrees
  input.floorIndices = {0, 1, 2, 0, 2, 3};
  ASSERT_TRUE(mesh.Build(input));
  EXPECT_TRUE(mesh.Nodes().empty());
  EXPECT_FALSE(mesh.RandomWalkablePoint().has_value());
}

TEST_F(NavMeshTest, RandomPointsLieOnWalkableNodes) {
  ASSERT_TRUE(mesh.Build(EmptyRoom()));
  const std::vector<NavNode> nodes = mesh.Nodes();
  for (int i = 0; i < kRandomDraws; ++i) {
    const auto p = mesh.RandomWalkablePoint();
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(OnAnyNode(nodes, *p)) << p->x << ", " << p->z;
    // A point already on the mesh must be its own nearest point, to within 0.01; this ties the two
    // queries to each other.
    const auto nearest = mesh.NearestPoint(*p);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_NEAR(glm::distance(*nearest, *p), 0.0f, 0.01f);

    // Takes the nodes in turn and starts over after the last, so with no more than 400 nodes each
    // one is tried.
    const NavNode& node = nodes[static_cast<size_t>(i) % nodes.size()];
    EXPECT_TRUE(node.ContainsXZ(mesh.RandomPointOnNode(node)));
  }
}

TEST_F(NavMeshTest, RandomPointsSpreadOverTheWholeFloor) {
  ASSERT_TRUE(mesh.Build(EmptyRoom()));
  int quadrant[4] = {};
  for (int i = 0; i < kRandomDraws; ++i) {
    const glm::vec3 p = *mesh.RandomWalkablePoint();
    // Adds 1 for the far half in x and 2 for the far half in z, so the quarters get the numbers 0
    // to 3.
    ++quadrant[(p.x > kRoomWidth / 2 ? 1 : 0) + (p.z > kRoomDepth / 2 ? 2 : 0)];
  }
  // Half of an even share: at least 51 of 400 points where 100 are expected. Choosing nodes
  // without regard to their area could starve a quarter.
  for (int q : quadrant) EXPECT_GT(q, kRandomDraws / 8);
}

TEST(NavMeshRandomTest, DrawsComeFromTheWorldsSeed) {
  // Each call makes its own world, so a sequence depends on the seed alone and not on draws made
  // before.
  auto draws = [](uint64_t seed) {
    World world(nullptr, seed);
    NavMesh& mesh = NavMesh::Of(world);
    EXPECT_TRUE(mesh.Build(EmptyRoom()));
    std::vector<glm::vec3> points;
    for (int i = 0; i < 10; ++i) points.push_back(*mesh.RandomWalkablePoint());
    return points;
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
}

TEST_F(NavMeshTest, NearestPointLeavesAnObstacleAndFindsNothingFarFromTheFloor) {
  NavBuildInput input = EmptyRoom();
  const NavBox box{{10.0f, 0.5f, 20.0f}, {2.0f, 0.5f, 1.0f}, 0.0f};
  input.obstacles.push_back(box);
  ASSERT_TRUE(mesh.Build(input));
  // Inside the box, which covers z 19 to 21, and nearest to its far side. The way out is therefore
  // along +z to 21 plus the walker's radius, give or take two cells.
  const auto out = mesh.NearestPoint({10.0f, 0.0f, 20.5f});
  ASSERT_TRUE(out.has_value());
  EXPECT_NEAR(out->z, 20.0f + box.halfExtents.z + input.agentRadius, 2.0f * input.cellSize);
  // The search reaches only so far: neither a point way out to the side nor one 30 units above the
  // floor gets an answer.
  EXPECT_FALSE(mesh.NearestPoint({100.0f, 0.0f, 100.0f}).has_value());
  EXPECT_FALSE(mesh.NearestPoint({10.0f, 30.0f, 20.0f}).has_value());
}

TEST_F(NavMeshTest, BoxObstacleNeedsAMesh) {
  EXPECT_FALSE(mesh.AddBoxObstacle(NavBox{{5.0f, 0.5f, 5.0f}, {1.0f, 0.5f, 1.0f}, 0.0f}));
}

// --- boxes, placed at build time or added later ---------------------------------------

struct BoxCase {
  const char* name;
  NavBox box;
  bool atRunTime;
};

// Lets gtest print the case by its name instead of the bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class NavMeshBoxTest : public NavMeshTest, public ::testing::WithParamInterface<BoxCase> {};

// One check for both ways of placing a box, so a box added later has to cut the floor just as one
// known to the build does.
TEST_P(NavMeshBoxTest, WhatStandsInTheBoxBecomesUnwalkable) {
  const BoxCase& c = GetParam();
  NavBuildInput input = EmptyRoom();
  if (!c.atRunTime) input.obstacles.push_back(c.box);
  ASSERT_TRUE(mesh.Build(input));
  if (c.atRunTime) {
    // Shows that the floor was there before, so its absence afterwards is the box's doing.
    EXPECT_TRUE(OnAnyNode(mesh.Nodes(), BoxPoint(c.box, 0.0f, 0.0f)));
    ASSERT_TRUE(mesh.AddBoxObstacle(c.box));
  }

  // Checked at once: the update is done when the call returns.
  const std::vector<NavNode> nodes = mesh.Nodes();
  constexpr int kSamples = 12;
  for (int i = 0; i <= kSamples; ++i) {
    for (int j = 0; j <= kSamples; ++j) {
      // Runs from -1 to 1 with both ends included: i = 0 gives -1, 6 gives 0 and 12 gives 1. The
      // 169 points thus cover the edges and corners too.
      const float u = -1.0f + 2.0f * static_cast<float>(i) / kSamples;
      const float v = -1.0f + 2.0f * static_cast<float>(j) / kSamples;
      const glm::vec3 p = BoxPoint(c.box, u, v);
      EXPECT_FALSE(OnAnyNode(nodes, p)) << "inside at " << p.x << ", " << p.z;
    }
  }
  // Beyond the box and the walker's radius the floor is still there, on every side.
  const float clear = input.agentRadius + 0.3f;
  // The middle of each side, pushed outwards by clear. A box that cut away far too much floor
  // would pass the check inside but fail here.
  for (auto [u, v] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
    const glm::vec3 p = BoxPoint(c.box, u, v, clear);
    EXPECT_TRUE(OnAnyNode(nodes, p)) << "outside at " << p.x << ", " << p.z;
  }
  for (int i = 0; i < kRandomDraws; ++i) {
    const glm::vec3 p = *mesh.RandomWalkablePoint();
    EXPECT_FALSE(InsideBox(c.box, p)) << p.x << ", " << p.z;
  }
}

// The names become part of the test names, so gtest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    NavMesh, NavMeshBoxTest,
    ::testing::Values(BoxCase{"TableAtBuild", {{10.0f, 0.4f, 20.0f}, {1.0f, 0.4f, 0.6f}, 0.0f}, false},
                      BoxCase{"TableAtRunTime", {{10.0f, 0.4f, 20.0f}, {1.0f, 0.4f, 0.6f}, 0.0f}, true},
                      // Turned a quarter: its long side runs along z.
                      BoxCase{"BenchTurnedAtBuild", {{6.0f, 0.3f, 12.0f}, {3.0f, 0.3f, 0.5f}, 90.0f}, false},
                      BoxCase{"BenchTurnedAtRunTime", {{6.0f, 0.3f, 12.0f}, {3.0f, 0.3f, 0.5f}, 90.0f}, true},
                      BoxCase{"SlantedAtRunTime", {{14.0f, 0.5f, 30.0f}, {2.0f, 0.5f, 1.0f}, 30.0f}, true},
                      // Across a tile edge (tiles are 6.4 units).
                      BoxCase{"OnTileCornerAtRunTime", {{6.4f, 0.5f, 12.8f}, {1.0f, 0.5f, 1.0f}, 0.0f}, true},
                      // Wider than the tile cache marks in one obstacle.
                      BoxCase{"CounterAcrossManyTilesAtRunTime", {{10.0f, 0.5f, 20.0f}, {7.0f, 0.5f, 9.0f}, 15.0f}, true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, BoxAboveTheHeadroomLeavesTheFloorWalkable) {
  ASSERT_TRUE(mesh.Build(EmptyRoom()));
  // Its underside is at 3.0 - 0.2 = 2.8, above a walker's head, so a box blocks the floor only
  // where it leaves too little room to walk under.
  const NavBox lamp{{10.0f, 3.0f, 20.0f}, {1.0f, 0.2f, 1.0f}, 0.0f};
  ASSERT_TRUE(mesh.AddBoxObstacle(lamp));
  EXPECT_TRUE(OnAnyNode(mesh.Nodes(), {10.0f, 0.0f, 20.0f}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A doorway and a sidewalk are walked through but are no place to linger: their nodes
// say so, the rest of the floor does not, and the crowd walks across both alike.
TEST(NavMeshPassageTest, PassageFloorIsWalkableAndMarkedAsPassage) {
  World world;
  NavBuildInput input;
  input.AddFloorRectangle({0.0f, 0.0f}, {10.0f, 10.0f}, 0.0f);
  input.AddFloorRectangle({4.0f, 9.9f}, {6.0f, 12.0f}, 0.0f, true);   // the doorway, overlapping the room
  input.AddFloorRectangle({-5.0f, 12.0f}, {15.0f, 15.0f}, 0.0f, true);  // the sidewalk
  NavMesh& mesh = NavMesh::Of(world);
  ASSERT_TRUE(mesh.Build(input));
  int passages = 0, rooms = 0;
  for (const NavNode& node : mesh.Nodes()) {
    if (!node.walkable) continue;
    // The room ends at z = 10 and the passage floor goes on from there to 15, so the z of a node's
    // centre tells which of them it belongs to.
    const glm::vec3 c = node.Center();
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
    // Where they overlap, the room's floor wins: nothing of the room is passage.
    EXPECT_EQ(node.passage, c.z > 10.0f);
    (node.passage ? passages : rooms)++;
  }
  // Both kinds must turn up, or the check in the loop could have passed with one of them missing.
  EXPECT_GT(passages, 0);
  EXPECT_GT(rooms, 0);
  // From the room out through the doorway to the far end of the sidewalk.
  EXPECT_TRUE(mesh.NearestPoint({14.0f, 0.0f, 13.5f}).has_value());
  // The doorway, x 4 to 6, is the only link between room and sidewalk, so arriving proves that the
  // agent crossed from unmarked floor to passage and walked on along it.
  SceneObject* walker = world.CreateObject("Walker");
  walker->transform().SetPosition({5.0f, 0.0f, 5.0f});
  auto* agent = walker->AddComponent<NavAgent>();
  agent->SetDestination({14.0f, 0.0f, 13.5f});
  // 20 seconds at 50 steps each; the loop ends early on arrival.
  for (int i = 0; i < 20 * 50 && !agent->reachedDestination(); ++i) world.Frame(Clock::kFixedStep);
  EXPECT_TRUE(agent->reachedDestination());
}

}  // namespace
}  // namespace platform
