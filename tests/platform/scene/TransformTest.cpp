// Placement math in the game's conventions: +x right, +y up, +z forward,
// a positive turn about up takes forward toward right.
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TransformTest, DirAndTurnsFollowTheConvention) {
  ExpectNear(Dir(0), {0, 0, 1});
  ExpectNear(Dir(90), {1, 0, 0});
  ExpectNear(Dir(-90), {-1, 0, 0});
  // A positive turn about up takes forward toward right.
  ExpectNear(AngleAxis(90, {0, 1, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  // Right-hand rule about x and z in the same sense.
  ExpectNear(AngleAxis(90, {1, 0, 0}) * glm::vec3(0, 1, 0), {0, 0, 1});
  ExpectNear(AngleAxis(90, {0, 0, 1}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  struct Case {
    glm::vec3 euler;
  };
  const Case cases[] = {{{0, 0, 0}}, {{0, 90, 0}}, {{30, 45, 60}}, {{350, 10, 200}}, {{80, 270, 5}}};
  for (const Case& c : cases) {
    glm::vec3 back = EulerFromQuat(QuatFromEuler(c.euler));
    // Compare the rotations, not the numbers: several triples name one rotation.
    glm::quat a = QuatFromEuler(c.euler), b = QuatFromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    EXPECT_GE(back.x, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  // The order is z, then x, then y: a turn of 90 about z then 90 about y.
  glm::vec3 p = QuatFromEuler({0, 90, 90}) * glm::vec3(1, 0, 0);
  ExpectNear(p, {0, 1, 0});
  glm::vec3 q = QuatFromEuler({90, 90, 0}) * glm::vec3(0, 0, 1);
  ExpectNear(q, {0, -1, 0});
}

TEST(TransformTest, ParentingWithAndWithoutKeepingTheWorldPlacement) {
  World world;
  SceneObject* parent = world.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});

  SceneObject* kept = world.CreateObject("kept");
  kept->transform().SetPosition({10, 0, 1});
  kept->transform().SetParent(&parent->transform(), true);
  ExpectNear(kept->transform().position(), {10, 0, 1});
  // Forward of the parent points along +x; the child 1 ahead in z is to the parent's left.
  ExpectNear(kept->transform().localPosition(), {-0.5f, 0, 0});

  SceneObject* local = world.CreateObject("local");
  local->transform().SetPosition({0, 0, 1});
  local->transform().SetParent(&parent->transform(), false);
  ExpectNear(local->transform().localPosition(), {0, 0, 1});
  ExpectNear(local->transform().position(), {12, 0, 0});
  EXPECT_EQ(parent->childCount(), 2u);
  EXPECT_EQ(world.roots().size(), 1u);

  // Moving the parent moves the children.
  parent->transform().SetPosition({0, 5, 0});
  ExpectNear(local->transform().position(), {2, 5, 0});
  local->transform().SetParent(nullptr);
  ExpectNear(local->transform().position(), {2, 5, 0});
  EXPECT_EQ(world.roots().size(), 2u);
}

// The way back from the world follows every change that moves the object: its own,
// a parent's, a grandparent's, a new parent. Each step asks for it first, so a stale
// answer kept from the step before would show.
TEST(TransformTest, WorldToLocalFollowsEveryChangeUpTheChain) {
  World world;
  SceneObject* grand = world.CreateObject("grand");
  SceneObject* parent = world.CreateObject("parent");
  SceneObject* child = world.CreateObject("child");
  parent->transform().SetParent(&grand->transform(), false);
  child->transform().SetParent(&parent->transform(), false);
  Transform& t = child->transform();
  struct Step {
    const char* what;
    void (*change)(SceneObject& grand, SceneObject& parent, SceneObject& child);
  };
  const Step steps[] = {
      {"its own place", [](SceneObject&, SceneObject&, SceneObject& c) { c.transform().SetLocalPosition({1, 2, 3}); }},
      {"its own turn", [](SceneObject&, SceneObject&, SceneObject& c) { c.transform().SetLocalEulerAngles({0, 90, 0}); }},
      {"its own scale", [](SceneObject&, SceneObject&, SceneObject& c) { c.transform().SetLocalScale({2, 1, 4}); }},
      {"the parent's place", [](SceneObject&, SceneObject& p, SceneObject&) { p.transform().SetPosition({-5, 0, 2}); }},
      {"the grandparent's turn",
       [](SceneObject& g, SceneObject&, SceneObject&) { g.transform().SetEulerAngles({30, 0, 10}); }},
      {"a new parent", [](SceneObject& g, SceneObject&, SceneObject& c) { c.transform().SetParent(&g.transform(), false); }},
  };
  const glm::vec3 somewhere(0.5f, -1.0f, 7.0f);
  for (const Step& step : steps) {
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(somewhere)), somewhere);  // asked before the change
    step.change(*grand, *parent, *child);
    const glm::mat4 expected = glm::inverse(t.localToWorldMatrix());
    const glm::mat4& got = t.worldToLocalMatrix();
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) EXPECT_EQ(got[col][row], expected[col][row]) << step.what;
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(somewhere)), somewhere);
  }
}

// The place read straight after a move is the world matrix's last column to the bit,
// also when a turn, scale or place gone bad spreads NaN through that column.
TEST(TransformTest, APlaceReadAfterAMoveIsTheMatrixColumnToTheBit) {
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    glm::vec3 place;
    glm::vec3 turn;   // degrees
    glm::vec3 scale;
  };
  const Case cases[] = {
      {"plain", {1.25f, -3.5f, 7.0f}, {10, 20, 30}, {1, 2, 3}},
      {"mirrored", {0.1f, 0.2f, 0.3f}, {0, 181, 0}, {-1, 1, 1}},
      {"scaled to nothing", {4, 5, 6}, {0, 0, 0}, {0, 0, 0}},
      {"minus zeros", {-0.0f, 3, -0.0f}, {0, 0, 0}, {1, 1, 1}},
      {"minus zeros, turned", {-0.0f, -0.0f, -0.0f}, {0, 90, 0}, {-1, 1, 1}},
      {"a NaN in the place", {nan, 1, 2}, {0, 0, 0}, {1, 1, 1}},
      {"a NaN in the scale", {1, 2, 3}, {0, 0, 0}, {nan, 1, 1}},
      {"a NaN in the turn", {1, 2, 3}, {nan, 0, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    parent->transform().SetPosition({2, -1, 0.5f});
    parent->transform().SetEulerAngles({0, 37, 0});
    parent->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    SceneObject* child = world.CreateObject("child");
    child->transform().SetParent(&parent->transform(), false);
    for (Transform* t : {&parent->transform(), &child->transform()}) {
      t->SetLocalPosition(c.place);
      t->SetLocalEulerAngles(c.turn);
      t->SetLocalScale(c.scale);
      const glm::vec3 read = t->position();  // before anything asked for the matrix
      const glm::vec3 column(t->localToWorldMatrix()[3]);
      for (int i = 0; i < 3; ++i) {
        if (std::isnan(column[i])) {
          EXPECT_TRUE(std::isnan(read[i])) << c.what << " axis " << i;
        } else {
          EXPECT_EQ(read[i], column[i]) << c.what << " axis " << i;
          EXPECT_EQ(std::signbit(read[i]), std::signbit(column[i])) << c.what << " axis " << i << ": the sign of a zero";
        }
      }
    }
  }
}

TEST(TransformTest, UpCanBeSetAndRotateAroundTurnsPositionAndRotation) {
  World world;
  Transform& t = world.CreateObject("o")->transform();
  t.SetUp({1, 0, 0});
  ExpectNear(t.up(), {1, 0, 0});

  Transform& r = world.CreateObject("r")->transform();
  r.SetPosition({1, 0, 0});
  r.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  // A positive turn about up takes +z to +x, so +x goes to -z.
  ExpectNear(r.position(), {0, 0, -1});
  ExpectNear(r.forward(), {1, 0, 0});
  ExpectNear(r.eulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST(TransformTest, InactiveParentMakesChildrenInactiveInHierarchy) {
  World world;
  SceneObject* a = world.CreateObject("a");
  SceneObject* b = world.CreateObject("b", a);
  a->SetActive(false);
  EXPECT_FALSE(b->activeInHierarchy());
  SceneObject* c = world.CreateObject("c", b);
  EXPECT_FALSE(c->activeInHierarchy());
  b->transform().SetParent(nullptr);
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_TRUE(c->activeInHierarchy());
}

}  // namespace
}  // namespace platform
