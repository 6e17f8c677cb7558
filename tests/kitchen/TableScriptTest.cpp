// The sliding table: dragging scrolls the line-up within its limits, and
// dragging left moves the row left on screen.
#include "kitchen/TableScript.h"

#include "game/GameFixture.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

using platform::SceneObject;

class TableScriptTest : public GameFixture {
 protected:
  // Four plates and the table under them, after the first frame.
  void SetUp() override {
    MakeManager(4, {PlateTemplate("Plate", 0)});
    platform::World::Build build(world);
    SceneObject* object = world.CreateObject("Table");
    object->transform().SetPosition({3.0f, -1.5f, 0.0f});
    object->AddComponent<platform::BoxCollider>()->size = {16.0f, 1.0f, 2.0f};
    table = object->AddComponent<TableScript>();
    table->speed = 1.0f;
  }

  TableScript* table = nullptr;
};

// "Mouse X" is the pointer's movement in pixels × 0.1, so 10 pixels a frame with
// speed 1 are steps of ±0.5.
TEST_F(TableScriptTest, DraggingScrollsWithinThreeSlotsOfTheRestPlace) {
  world.Frame(kFrame);
  struct Case {
    float from;
    float pixelsPerFrame;
    int frames;
    float to;
  };
  const Case cases[] = {
      {0.0f, -10.0f, 2, -1.0f},   // left: the row moves toward −x
      {-7.0f, -10.0f, 1, -7.2f},  // the last step is cut at the limit
      {-7.2f, -10.0f, 3, -7.2f},  // beyond it nothing changes
      {-7.2f, 10.0f, 1, -6.7f},   // right moves it back
      {-0.3f, 10.0f, 2, 0.0f},    // never beyond the rest place
      {0.0f, 10.0f, 1, 0.0f},
      {-2.0f, 0.0f, 3, -2.0f},    // a held press without movement
  };
  for (const Case& c : cases) {
    TableScript::offset() = c.from;
    manager->UpdateCakePlace();
    Drag(table->gameObject(), c.pixelsPerFrame, c.frames);
    EXPECT_NEAR(TableScript::offset(), c.to, 1e-5f)
        << "from " << c.from << " by " << c.pixelsPerFrame << " × " << c.frames;
    for (size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(Row(i)->transform().position().x, c.to + 2.4f * static_cast<float>(i), 1e-4f) << "slot " << i;
  }
}

TEST_F(TableScriptTest, DraggingLeftMovesTheRowLeftOnScreenAndKeepsTheSelectedPlateRaised) {
  world.Frame(kFrame);
  const glm::vec2 before = PixelOf(Row(1)->transform().position());
  Drag(table->gameObject(), -20.0f, 3);
  const glm::vec2 after = PixelOf(Row(1)->transform().position());
  EXPECT_LT(after.x, before.x - 1.0f) << "the plate follows the finger to the left";
  EXPECT_NEAR(Row(0)->transform().position().y, 0.4f, 1e-4f);
  EXPECT_NEAR(Row(1)->transform().position().y, 0.0f, 1e-4f);
}

// A drag while the row closes up (after a cake leaves it) carries the plates along,
// and they stay in their slots of the row as the drag left it. (Their slides used to
// run on to the slots of the row as it lay before the drag: slid from the far left
// back to the rest place, the last plates stood inside the first ones, where a tap
// picks the plate in front and the one inside can never be chosen.)
TEST_F(TableScriptTest, APlateClosingUpEndsInItsSlotOfTheRowAsTheDragLeftIt) {
  world.Frame(kFrame);
  TableScript::offset() = TableScript::kMinOffset;
  manager->UpdateCakePlace();
  manager->UpdatePlace();  // the slides: 0.5 s for slot 0, 0.2 s more per slot
  Drag(table->gameObject(), 10.0f, 15);  // back to the rest place, in a quarter second
  ASSERT_NEAR(TableScript::offset(), TableScript::kMaxOffset, 1e-5f);
  world.Advance(2.0f);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(Row(i)->transform().position().x, 2.4f * static_cast<float>(i), 1e-4f) << "slot " << i;
  EXPECT_NEAR(Row(0)->transform().position().y, 0.4f, 1e-4f) << "the selected plate stays raised";
}

TEST_F(TableScriptTest, TheSpeedScalesEachStep) {
  table->speed = 3.0f;
  world.Frame(kFrame);
  Drag(table->gameObject(), -2.0f, 1);  // a = −0.2: −0.2 × 3 × 0.5
  EXPECT_NEAR(TableScript::offset(), -0.3f, 1e-5f);
}

TEST_F(TableScriptTest, EachWorldStartsWithTheRowAtRest) {
  TableScript::offset() = -4.0f;
  platform::World next;
  EXPECT_EQ(TableScript::offset(), 0.0f);
}

}  // namespace
}  // namespace gametest
