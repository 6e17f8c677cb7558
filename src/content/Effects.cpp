#include "content/Effects.h"

#include "content/Models.h"
#include "content/OneShot.h"
#include "content/Palette.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace content {

using platform::ParticleSystem;
using platform::SceneObject;
using platform::World;

namespace {

constexpr float kSmokeLifetime = 1.6f;  // seconds: the slowest puff has faded by then
constexpr float kBuffLifetime = 1.8f;

// A soft cloud as wide as a table, rolling out low and rising.
SceneObject* MakeSmoke(World& world) {
  SceneObject* o = world.CreateObject(kSmokeTemplate);
  auto* puff = o->AddComponent<ParticleSystem>();
  puff->settings = ParticleSystem::PresetSettings(ParticleSystem::Preset::Smoke);
  puff->settings.burstCount = 18;
  puff->settings.maxParticles = 24;
  puff->settings.shapeRadius = 1.0f;
  puff->settings.startSize = 1.0f;
  puff->settings.endSize = 1.8f;
  puff->settings.lifetimeMin = 0.7f;
  puff->settings.lifetimeMax = 1.2f;
  puff->settings.speedMin = 0.6f;
  puff->settings.speedMax = 1.4f;
  puff->settings.startColor = Rgb(palette::kCreamWhite, 0.9f);
  puff->settings.endColor = Rgb(palette::kCreamWhite, 0.0f);
  o->AddComponent<OneShot>()->lifetime = kSmokeLifetime;
  return o;
}

// Golden stars rising round the new waiter, with a twinkle at the middle.
SceneObject* MakeBuff(World& world) {
  SceneObject* o = world.CreateObject(kBuffTemplate);
  auto* stars = o->AddComponent<ParticleSystem>();
  stars->settings = ParticleSystem::PresetSettings(ParticleSystem::Preset::RisingStars);
  stars->settings.burstCount = 14;
  stars->settings.shapeRadius = 0.7f;
  stars->settings.lifetimeMax = 1.4f;
  auto* glint = AddEmpty(world, "Glint", o, {0.0f, 1.0f, 0.0f})->AddComponent<ParticleSystem>();
  glint->settings = ParticleSystem::PresetSettings(ParticleSystem::Preset::Sparkle);
  glint->settings.burstCount = 10;
  o->AddComponent<OneShot>()->lifetime = kBuffLifetime;
  return o;
}

}  // namespace

void RegisterEffects(World& world) {
  world.RegisterTemplate(kSmokeTemplate, MakeSmoke);
  world.RegisterTemplate(kBuffTemplate, MakeBuff);
}

}  // namespace content
