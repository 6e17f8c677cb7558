// The purchase puffs play where they are made and are gone 3 s later.
#include "content/Effects.h"

#include "ambience/DestoryAuto.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace content::testing {
namespace {

using platform::ParticleSystem;
using platform::SceneObject;

constexpr float kFrame = platform::Clock::kHeadlessFrameTime;

// The parameter is a template name; the constructor registers the effects first, so the test can
// load that name from its own new world.
class EffectsTest : public ::testing::TestWithParam<const char*> {
 protected:
  EffectsTest() { RegisterEffects(world); }
  platform::World world;
};

TEST_P(EffectsTest, APuffPlaysWhereItIsMadeAndRemovesItself) {
  // Over 80 units from the origin, so a particle left there fails the 2-unit check below.
  const glm::vec3 at{80.0f, 0.0f, 12.0f};
  // The Ref turns false once the puff is destroyed, which ends the wait loop.
  platform::Ref<SceneObject> puff = world.Instantiate(world.LoadTemplate(GetParam()), at, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(puff);
  world.Frame(kFrame);
  const ParticleSystem* particles = puff->GetComponent<ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  // With no particles the distance loop below would pass without checking anything.
  ASSERT_GT(particles->particleCount(), 0) << "it plays on its first frame";
  // Around where it was put, not the world's origin.
  for (const auto& p : particles->particles()) EXPECT_LT(glm::distance(particles->WorldPositionOf(p), at), 2.0f);
  // One frame has already run, so its time is taken off; the 5 s cap ends the wait if the puff
  // stays.
  const double made = world.timeExact() - kFrame;
  while (puff && world.timeExact() < 5.0) world.Frame(kFrame);
  EXPECT_FALSE(puff) << "gone after it played";
  EXPECT_GE(world.timeExact() - made, DestoryAuto::kLifetime - 1e-6) << "not before its time";
  EXPECT_LE(world.timeExact() - made, DestoryAuto::kLifetime + 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Purchases, EffectsTest, ::testing::Values(kSmokeTemplate, kBuffTemplate));

}  // namespace
}  // namespace content::testing
