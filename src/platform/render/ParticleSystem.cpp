/*
 * Emits particles into one vector and ages, moves and removes them there frame by frame. Play
 * resets the clocks and emits the burst; Update hands the frame's time to Simulate, which first
 * treats the living particles and then calls Emit for what the rate and the loop ask. Emit takes
 * its numbers from the world's random source, so the order of its draws decides how a seeded run
 * looks. Colour, size and world position are worked out on request from a particle and the
 * settings and are not stored.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/RenderParts.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A unit vector within `spreadDegrees` of `axis` (unit), from two uniform numbers.
glm::vec3 InCone(const glm::vec3& axis, float spreadDegrees, float u, float v) {
  const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
  // With a spread of 60 degrees cosMax is 0.5: u = 0 gives 1, the axis itself, and u = 1 gives
  // 0.5, the rim of the cone.
  const float cosT = 1.0f - u * (1.0f - cosMax);  // uniform over the cap's area
  // Rounding can make the difference slightly negative; the max keeps the root from giving NaN.
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = v * glm::two_pi<float>();
  // The helper must not be parallel to the axis, or the cross product would vanish and could not
  // be normalised.
  glm::vec3 helper = std::fabs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 t = glm::normalize(glm::cross(helper, axis));
  glm::vec3 b = glm::cross(axis, t);
  return axis * cosT + (t * std::cos(phi) + b * std::sin(phi)) * sinT;
}

}  // namespace

ParticleSettings ParticleSystem::PresetSettings(Preset preset) {
  ParticleSettings s;
  switch (preset) {
    case Preset::Sparkle:
      s.texture = "Sparkle";
      s.burstCount = 14;
      s.lifetimeMin = 0.45f;
      s.lifetimeMax = 0.8f;
      s.speedMin = 0.8f;
      s.speedMax = 2.2f;
      s.drag = 2.0f;
      s.startSize = 0.35f;
      s.endSize = 0.05f;
      s.startColor = {1.0f, 0.93f, 0.55f, 1.0f};
      s.endColor = {1.0f, 0.80f, 0.45f, 0.0f};
      break;
    case Preset::Smoke:
      s.texture = "Glow";
      s.burstCount = 10;
      s.lifetimeMin = 0.8f;
      s.lifetimeMax = 1.3f;
      s.speedMin = 0.3f;
      s.speedMax = 0.9f;
      s.spreadDegrees = 60.0f;
      s.shapeRadius = 0.2f;
      s.gravity = {0, 0.4f, 0};
      s.drag = 1.0f;
      s.startSize = 0.5f;
      s.endSize = 1.3f;
      s.startColor = {0.92f, 0.90f, 0.88f, 0.7f};
      s.endColor = {0.85f, 0.84f, 0.84f, 0.0f};
      s.spinMin = -40.0f;
      s.spinMax = 40.0f;
      break;
    case Preset::RisingStars:
      s.texture = "Star";
      s.burstCount = 0;
      s.emissionRate = 8.0f;
      s.duration = 1.5f;
      s.lifetimeMin = 0.9f;
      s.lifetimeMax = 1.4f;
      s.speedMin = 0.4f;
      s.speedMax = 0.8f;
      s.spreadDegrees = 25.0f;
      s.shapeRadius = 0.35f;
      s.gravity = {0, 0.6f, 0};
      s.startSize = 0.28f;
      s.endSize = 0.12f;
      s.startColor = {1.0f, 0.85f, 0.35f, 1.0f};
      s.endColor = {1.0f, 0.70f, 0.80f, 0.0f};
      s.spinMin = -90.0f;
      s.spinMax = 90.0f;
      break;
  }
  return s;
}

void ParticleSystem::DumpState(nlohmann::json& out) const {
  out = {{"emitting", emitting_}, {"particles", particles_.size()}, {"texture", settings.texture}};
}

void ParticleSystem::Awake() {
  // Reserves for the limit set at this moment; if maxParticles is raised later, the vector grows
  // as it fills.
  particles_.reserve(static_cast<size_t>(std::clamp(settings.maxParticles, 1, kMaxParticles)));
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderParts::Of(world()).particles.Add(this); }

void ParticleSystem::OnDisable() {
  // Clear also ends the emission, so a system that is enabled again stays quiet until the next
  // Play.
  Clear();
  RenderParts::Of(world()).particles.Remove(this);
}

void ParticleSystem::Play() {
  emitting_ = true;
  emitTime_ = 0.0f;
  emitCarry_ = 0.0f;
  Emit(settings.burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() {
  particles_.clear();
  emitting_ = false;
}

void ParticleSystem::Emit(int count) {
  const int limit = std::clamp(settings.maxParticles, 1, kMaxParticles);
  Random& random = world().random();
  const Transform& t = transform();
  const glm::vec3 axisLocal = glm::length(settings.direction) > 0.0f ? glm::normalize(settings.direction)
                                                                     : glm::vec3(0, 1, 0);
  const glm::vec3 axis = settings.worldSpace ? glm::normalize(t.TransformDirection(axisLocal)) : axisLocal;
  const glm::vec3 origin = settings.worldSpace ? t.position() : glm::vec3(0.0f);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < limit; ++i) {
    Particle p;
    p.position = origin + random.InsideUnitSphere() * settings.shapeRadius;
    // Drawn in separate initialisers, so u always comes before v; as call arguments their order
    // would be up to the compiler.
    const float u = random.Value(), v = random.Value();
    p.velocity = InCone(axis, settings.spreadDegrees, u, v) * random.Range(settings.speedMin, settings.speedMax);
    // The floor keeps ColorOf and SizeOf from dividing by zero.
    p.lifetime = std::max(0.01f, random.Range(settings.lifetimeMin, settings.lifetimeMax));
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = random.Range(settings.spinMin, settings.spinMax);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  // Ageing and removal first, so that new particles start at age 0.
  const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
  // After a removal `i` stays where it is, because the last particle has moved into this slot and
  // still needs its own step.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      p = particles_.back();  // order does not matter to soft sprites
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + settings.gravity * seconds) * keep;
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
    ++i;
  }
  if (!emitting_) return;
  emitTime_ += seconds;
  if (settings.emissionRate > 0.0f) {
    // At 8 particles per second and steps of 0.1 s the carry goes 0.8, then 1.6: one particle is
    // emitted and 0.6 is kept.
    emitCarry_ += settings.emissionRate * seconds;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (emitTime_ >= settings.duration) {
    if (settings.loop) {
      // Keeps the overshoot: a duration of 1 s passed at 1.05 s goes on from 0.05. A step that
      // spans several durations still gives one burst.
      emitTime_ = std::fmod(emitTime_, std::max(settings.duration, 1e-3f));
      Emit(settings.burstCount);
    } else {
      emitting_ = false;
    }
  }
}

void ParticleSystem::Update() { Simulate(world().deltaTime()); }

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return glm::mix(settings.startColor, settings.endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return glm::mix(settings.startSize, settings.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return settings.worldSpace ? p.position : transform().TransformPoint(p.position);
}

}  // namespace platform
