// Particles: emitted with the world's random source, so a seed gives the same
// effect every run; they age, move and die as their settings say.
#include "platform/render/ParticleSystem.h"

#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Steps particle effects through a world by hand and checks what they hold, without drawing them.
// A test fills a ParticleSettings, attaches the system to a new object, calls Play and then moves
// time on with Advance. The outcome is read back through the system's counts, its alive and
// emitting flags, and its queries for a particle's position, size and colour. The raw pointer
// returned here is used while the test's own World is still in scope.
ParticleSystem* AddSystem(World& world, ParticleSettings settings) {
  auto* p = world.CreateObject("Effect")->AddComponent<ParticleSystem>();
  p->settings = std::move(settings);
  return p;
}

std::vector<glm::vec3> Positions(const ParticleSystem& p) {
  std::vector<glm::vec3> out;
  for (const auto& particle : p.particles()) out.push_back(p.WorldPositionOf(particle));
  return out;
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameEffect) {
  // A run builds its own World, so the seed is the one thing that differs between runs. Positions
  // copies the points out, which lets them outlive the World that ends with the lambda.
  auto run = [](uint64_t seed) {
    World world(nullptr, seed);
    ParticleSystem* p = AddSystem(world, ParticleSystem::PresetSettings(ParticleSystem::Preset::Smoke));
    p->Play();
    world.Advance(0.5f);
    return Positions(*p);
  };
  const auto a = run(7), b = run(7), c = run(8);
  // Two empty lists would compare equal, so the runs must have emitted something before the next
  // check means anything.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSystemTest, EmissionLifetimeAndTheLimit) {
  World world;
  ParticleSettings s;
  s.burstCount = 5;
  s.emissionRate = 10.0f;  // one every 0.1 s for the duration
  s.duration = 1.0f;
  // Equal ends take the chance out of the lifetime, so the time of each death can be worked out.
  s.lifetimeMin = s.lifetimeMax = 0.35f;
  s.maxParticles = 8;
  ParticleSystem* p = AddSystem(world, s);
  EXPECT_FALSE(p->isAlive());
  p->Play();
  EXPECT_EQ(p->particleCount(), 5) << "the burst comes at once";
  world.Advance(0.3f);
  EXPECT_EQ(p->particleCount(), 8) << "5 + 3 from the rate, under the limit of 8";
  // The clock now reads 0.55 s. Particles from about 0.3, 0.4 and 0.5 s still live, while one from
  // 0.2 s is right at its 0.35 s limit, hence at most 4 and not an exact count.
  world.Advance(0.25f);  // the burst has lived its 0.35 s
  EXPECT_LE(p->particleCount(), 4);
  // At 1.55 s even a particle emitted at the very end, 1.0 s, is past its death at 1.35 s.
  world.Advance(1.0f);
  EXPECT_FALSE(p->isEmitting()) << "the duration is over";
  EXPECT_FALSE(p->isAlive()) << "and the last ones are gone";
}

TEST(ParticleSystemTest, StopLetsTheLiveOnesFinishAndClearTakesThemAll) {
  World world;
  ParticleSettings s;
  s.emissionRate = 50.0f;
  s.loop = true;
  s.lifetimeMin = s.lifetimeMax = 1.0f;
  ParticleSystem* p = AddSystem(world, s);
  p->Play();
  world.Advance(0.5f);
  const int alive = p->particleCount();
  ASSERT_GT(alive, 10);
  p->Stop();
  // The oldest particle is now 0.7 s old, short of its 1 s lifetime, so the count can change only
  // if something is still emitted.
  world.Advance(0.2f);
  EXPECT_EQ(p->particleCount(), alive) << "none new, and none old enough to die yet";
  p->Clear();
  EXPECT_FALSE(p->isAlive());
  p->Play();
  p->gameObject().SetActive(false);
  EXPECT_FALSE(p->isAlive()) << "switched off, an effect is gone";
}

TEST(ParticleSystemTest, ParticlesFollowTheirSettings) {
  World world;
  ParticleSettings s;
  s.burstCount = 20;
  s.speedMin = s.speedMax = 2.0f;
  s.direction = {0, 1, 0};
  // With no spread and a single speed, all particles share one path, and one expected value fits
  // the whole loop.
  s.spreadDegrees = 0.0f;  // straight up
  s.gravity = {0, -4, 0};
  s.lifetimeMin = s.lifetimeMax = 2.0f;
  s.startSize = 1.0f;
  s.endSize = 0.0f;
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  ParticleSystem* p = AddSystem(world, s);
  p->transform().SetPosition({3, 0, 0});
  p->Play();
  world.Advance(0.5f);
  for (const auto& particle : p->particles()) {
    const glm::vec3 at = p->WorldPositionOf(particle);
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    // 2 × 0.5 is 1 up and half of 4 × 0.25 is 0.5 down, so 0.5 is expected; the tolerance leaves
    // room for movement in time steps.
    EXPECT_NEAR(at.y, 2.0f * 0.5f - 0.5f * 4.0f * 0.25f, 0.05f) << "thrown up, pulled down";
    EXPECT_NEAR(p->SizeOf(particle), 0.75f, 0.02f) << "a quarter of its life";
    EXPECT_NEAR(p->ColorOf(particle).x, 0.75f, 0.02f);
  }
  // In object space the effect moves with its object.
  p->settings.worldSpace = false;
  // Starting afresh means the particle checked below was born under the new setting. The burst
  // comes at once, so front() has a particle without any Advance.
  p->Clear();
  p->Play();
  p->transform().SetPosition({-3, 0, 0});
  EXPECT_NEAR(p->WorldPositionOf(p->particles().front()).x, -3.0f, 1e-4f);
}

}  // namespace
}  // namespace platform
