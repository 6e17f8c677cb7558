// The steps the iced cakes share: the brush's circling with its two marks, the
// nozzle's raised aim, the tools' lean, a drop from the pool, and the phase names.
#include <gtest/gtest.h>

#include "cakes/IcedFixture.h"
#include "cakes/IcingTools.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <glm/geometric.hpp>

#include <memory>
#include <vector>
#include <string>

namespace {

// Checks the shared steps one by one on bare scene objects, without running a whole cake. The
// caller owns the running state: the brush's `angle`, the list of drops and their count are passed
// in and updated by each call. PlaceDrop is handed no pool and finds the world's own. Follow only
// sets a movement going, so its callback comes once the world's clock has advanced far enough.
constexpr glm::vec3 kCake{1.0f, 2.0f, 3.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// `angle` grows by `speed` on each call, so the marks fall after 360 / speed and 720 / speed
// calls: 180 and 360 at speed 2, 120 and 240 at speed 3. These whole-number sums are exact in a
// float, which is why the angles are compared without a tolerance.
TEST(IcingToolsTest, TheBrushStepsOutOnceAtExactly360AndIsDoneAt720) {
  struct Case {
    float speed, start;
    int firstTurn, circled;  // the calls that reach each mark
  };
  const Case cases[] = {{2.0f, 0.95f, 180, 360}, {2.0f, 1.0f, 180, 360}, {3.0f, 0.9f, 120, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", from " + std::to_string(c.start));
    platform::World world;
    platform::Transform& brush = world.CreateObject("Brush")->transform();
    brush.SetPosition(kCake + glm::vec3(0.0f, 0.0f, c.start));
    float angle = 0.0f;
    for (int call = 1; call <= c.circled; ++call) {
      const IcingTools::Turn turn = IcingTools::TurnBrush(brush, kCake, c.speed, angle);
      const IcingTools::Turn expected = call == c.firstTurn ? IcingTools::Turn::FirstTurn
                                        : call == c.circled  ? IcingTools::Turn::Circled
                                                             : IcingTools::Turn::Circling;
      ASSERT_EQ(turn, expected) << "call " << call;
      if (call == c.firstTurn) {
        EXPECT_EQ(angle, 360.0f);
        // Back at its forward start, and 0.1 further out.
        EXPECT_NEAR(glm::length(brush.position() - (kCake + glm::vec3(0.0f, 0.0f, c.start + 0.1f))), 0.0f, 1e-4f);
      }
      // The first mark is still ahead, so the radius is `start` without the extra 0.1.
      if (call == c.firstTurn / 2) {
        // Half a turn: on the far side; a turn of +90° would have taken it to the right (+x).
        EXPECT_NEAR(glm::length(brush.position() - (kCake + glm::vec3(0.0f, 0.0f, -c.start))), 0.0f, 1e-4f);
      }
    }
    EXPECT_EQ(angle, 720.0f);
  }
}

TEST(IcingToolsTest, TheBrushTurnsAsForwardTurnsTowardRight) {
  platform::World world;
  platform::Transform& brush = world.CreateObject("Brush")->transform();
  brush.SetPosition(kCake + glm::vec3(0.0f, 0.0f, 1.0f));
  float angle = 0.0f;
  // One call of 90° stays short of the first mark, so the radius remains 1.
  IcingTools::TurnBrush(brush, kCake, 90.0f, angle);
  EXPECT_NEAR(glm::length(brush.position() - (kCake + glm::vec3(1.0f, 0.0f, 0.0f))), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(brush.forward() - glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f) << "it turns with its path";
}

// The 60° are added to the normal's own pitch and its heading is kept: a level normal ends 60° up,
// at height sin 60° = 0.866, and one 45° down ends 15° up, at height sin 15° = 0.259.
TEST(IcingToolsTest, TheRaisedAimIsTheNormalTurnedSixtyDegreesUp) {
  struct Case {
    glm::vec3 normal, aim;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0.0f, 0.866025f, 0.5f}},
      {{-1, 0, 0}, {-0.5f, 0.866025f, 0.0f}},
      {glm::normalize(glm::vec3(0, -1, 1)), {0.0f, 0.258819f, 0.965926f}},  // from 45° down to 15° up
      {{0, 1, 0}, {0, 1, 0}},    // straight up: nothing to turn about
      {{0, -1, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 aim = IcingTools::Raised(c.normal);
    EXPECT_NEAR(glm::length(aim - c.aim), 0.0f, 1e-5f) << c.normal.x << ", " << c.normal.y << ", " << c.normal.z;
  }
}

TEST(IcingToolsTest, TiltUpTurnsTheToolsUpAxisAShareOfTheWay) {
  platform::World world;
  platform::Transform& tool = world.CreateObject("Tool")->transform();
  const glm::vec3 aim{1.0f, 0.0f, 0.0f};
  IcingTools::TiltUp(tool, aim, 0.2f);
  // The share applies to a straight blend of the two axes, not to the angle: (0.2, 0.8, 0) leans
  // about 14°, where a fifth of 90° would be 18°.
  EXPECT_NEAR(glm::length(tool.up() - glm::normalize(glm::vec3(0.2f, 0.8f, 0.0f))), 0.0f, 1e-5f);
  // Close to the aim each call leaves about 0.8 of the remaining lean, so 100 calls bring it far
  // below the tolerance.
  for (int i = 0; i < 100; ++i) IcingTools::TiltUp(tool, aim, 0.2f);
  EXPECT_NEAR(glm::length(tool.up() - aim), 0.0f, 1e-4f) << "it comes to stand along the aim";
}

TEST(IcingToolsTest, ADropComesFromThePoolShownAtItsPlaceInTheIcingsColour) {
  platform::World world;
  ItemManager* pool = iced_test::AddIcingPool(world);
  // The pool starts and fills in this frame, so it must run before a drop is taken.
  world.Frame(platform::Clock::kHeadlessFrameTime);

  const auto icing = std::make_shared<platform::Material>("pink");
  IcingTools::Drops used;
  int placed = 0;
  IcingTools::PlaceDrop(kCake, icing, used, placed);
  IcingTools::PlaceDrop(kCake + kUp, icing, used, placed);
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(placed, 2);
  EXPECT_EQ(used[0].get(), pool->icingPool()[0].get());
  EXPECT_EQ(used[1].get(), pool->icingPool()[1].get());
  EXPECT_TRUE(used[1]->activeInHierarchy());
  EXPECT_EQ(used[1]->transform().position(), kCake + kUp);
  EXPECT_EQ(used[1]->GetComponent<platform::MeshRenderer>()->sharedMaterial(), icing);
}

// Counts the steps a tool's path hands back to it.
class StepProbe : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "StepProbe"; }
  void Step() { ++steps; }
  int steps = 0;
};

TEST(IcingToolsTest, AToolsPathCallsBackOnlyWhileItsCakeIsThere) {
  // A tool's path lives on the station's tool, not on the cake: a cake sent away and gone
  // before its tools are done must not be called back.
  platform::World world;
  platform::SceneObject* tool = world.CreateObject("Brush");
  auto* kept = world.CreateObject("Kept")->AddComponent<StepProbe>();
  auto* gone = world.CreateObject("Gone")->AddComponent<StepProbe>();
  // Counted apart from the probe, which must not be read once its object is destroyed.
  int goneSteps = 0;
  const std::vector<glm::vec3> path{kCake, kCake + kUp};
  IcingTools::Follow(tool->transform(), path, 0.5f).OnComplete(IcingTools::Then(kept, &StepProbe::Step));
  // Bound while the cake still exists; the path's callback keeps its own copy and calls it after
  // the cake has gone.
  auto late = IcingTools::Then(gone, &StepProbe::Step);
  IcingTools::Follow(tool->transform(), path, 0.5f).OnComplete([&, late] {
    ++goneSteps;
    late();
  });
  world.Destroy(&gone->gameObject());
  // Both paths take 0.5 s and move the same tool to the same last point, so one second ends them
  // both.
  world.Advance(1.0f);
  EXPECT_EQ(kept->steps, 1);
  EXPECT_EQ(goneSteps, 1) << "the path did end";
  EXPECT_NEAR(glm::length(tool->transform().position() - (kCake + kUp)), 0.0f, 1e-5f);
}

// State 0 stands for two phases, and only `started` tells waiting from flight.
TEST(IcingToolsTest, PhaseNames) {
  struct Case {
    int state;
    bool started;
    const char* name;
  };
  const Case cases[] = {{0, false, "waiting"}, {0, true, "flight"}, {1, true, "piping"},
                        {2, true, "brushing"}, {3, true, "done"}};
  for (const Case& c : cases) EXPECT_STREQ(IcingTools::StepName(c.state, c.started), c.name) << c.state;
}

}  // namespace
