// Decorations: shown at the starting point at once, held there for their delay,
// flown to their place on the cake in 1 s, with the landing sound if they have one.
#include <gtest/gtest.h>

#include "cakes/AddDecorate.h"
#include "cakes/CakesFixture.h"

#include <glm/geometric.hpp>

namespace {

using cakes_test::kFrame;

// Time is stepped so that each check falls at a known point. With a delay of 0.3 s the checks come
// one frame before 0.3 s, at 0.8 s and one frame after 1.3 s, all counted from SetPos.
TEST(AddDecorateTest, WaitsItsDelayAtTheStartingPointThenTakesOneSecondToItsPlace) {
  struct Case {
    float delay;
    bool voice;
  };
  // The two 0.3 s cases differ only in Voice, so a difference in sound between them can come from
  // nothing else.
  const Case cases[] = {{0.3f, true}, {0.3f, false}, {0.1f, true}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + (c.voice ? " with voice" : " silent"));
    platform::World world;
    cakes_test::ManagerPoints points;
    points.startItem = {-5.0f, 3.0f, 1.0f};
    cakes_test::AddGameManager(world, points);
    SoundEffectControl* sounds = cakes_test::AddSoundControl(world);
    const glm::vec3 rest{2.0f, 1.5f, 0.0f};
    platform::SceneObject* cherry = world.CreateObject("Cherry");
    cherry->transform().SetPosition(rest);
    auto* decoration = cherry->AddComponent<AddDecorate>();
    decoration->Voice = c.voice;
    world.Frame(kFrame);

    decoration->SetPos(c.delay);
    EXPECT_EQ(cherry->transform().position(), points.startItem) << "shown at the starting point at once";
    world.Advance(c.delay - kFrame);
    EXPECT_EQ(cherry->transform().position(), points.startItem) << "still waiting";
    // The extra frame makes up for the one held back above, so the clock stands at the delay plus
    // half a second.
    world.Advance(0.5f + kFrame);
    const glm::vec3 midway = cherry->transform().position();
    EXPECT_GT(glm::length(midway - points.startItem), 0.1f);
    EXPECT_GT(glm::length(midway - rest), 0.1f) << "half a second into its one-second flight";
    EXPECT_EQ(cakes_test::CountPlaying(*sounds, SoundEffectControl::kDecorationLands), 0);

    // One frame past the landing, so rounding in the summed frame times cannot leave the flight
    // unfinished.
    world.Advance(0.5f + kFrame);
    EXPECT_EQ(cherry->transform().position(), rest);
    const auto playing = cakes_test::Playing(*sounds);
    // An ASSERT, because the lines below read playing[0].
    ASSERT_EQ(playing.size(), c.voice ? 1u : 0u) << "only a decoration with Voice makes a sound";
    if (c.voice) {
      EXPECT_EQ(playing[0].index, SoundEffectControl::kDecorationLands);
      EXPECT_EQ(playing[0].position, rest);
      EXPECT_FLOAT_EQ(playing[0].volume, 0.3f);
    }
  }
}

}  // namespace
