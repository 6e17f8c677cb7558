#include "content/Effects.h"

#include "ambience/DestoryAuto.h"
#include "content/Models.h"
#include "content/OneShot.h"
#include "content/Palette.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace content {

using platform::ParticleSystem;
using platform::SceneObject;
using platform::World;

namespace {

// A burst of `count` particles of `preset` from a ball of `radius` round `o`.
ParticleSystem* Burst(SceneObject* o, ParticleSystem::Preset preset, int count, float radius) {
  auto* p = o->AddComponent<ParticleSystem>();
  p->settings = ParticleSystem::PresetSettings(preset);
  p->settings.burstCount = count;
  p->settings.maxParticles = std::max(p->settings.maxParticles, count);
  p->settings.shapeRadius = radius;
  return p;
}

// Plays the puff once where it is put and removes it when its 3 s are up, well
// after the slowest particle has faded (1.2 s of smoke, 1.4 s of stars).
void PlayOnceAndGo(SceneObject* o) {
  o->AddComponent<OneShot>();
  o->AddComponent<DestoryAuto>();
}

// A soft cloud as wide as a table, rolling out low and rising.
SceneObject* MakeSmoke(World& world) {
  SceneObject* o = world.CreateObject(kSmokeTemplate);
  platform::ParticleSettings& puff = Burst(o, ParticleSystem::Preset::Smoke, 18, 1.0f)->settings;
  puff.startSize = 1.0f;
  puff.endSize = 1.8f;
  puff.lifetimeMin = 0.7f;
  puff.lifetimeMax = 1.2f;
  puff.speedMin = 0.6f;
  puff.speedMax = 1.4f;
  puff.startColor = Rgb(palette::kCreamWhite, 0.9f);
  puff.endColor = Rgb(palette::kCreamWhite, 0.0f);
  PlayOnceAndGo(o);
  return o;
}

// Golden stars rising round the new waiter, with a twinkle at the middle.
SceneObject* MakeBuff(World& world) {
  SceneObject* o = world.CreateObject(kBuffTemplate);
  Burst(o, ParticleSystem::Preset::RisingStars, 14, 0.7f)->settings.lifetimeMax = 1.4f;
  Burst(AddEmpty(world, "Glint", o, {0.0f, 1.0f, 0.0f}), ParticleSystem::Preset::Sparkle, 10, 0.0f);
  PlayOnceAndGo(o);
  return o;
}

}  // namespace

void RegisterEffects(World& world) {
  world.RegisterTemplate(kSmokeTemplate, MakeSmoke);
  world.RegisterTemplate(kBuffTemplate, MakeBuff);
}

}  // namespace content
