#pragma once
// ParticleSystem: a small effect of many short-lived soft sprites — a sparkle, a
// puff of smoke, rising stars. Simulated on the CPU every frame with the world's
// random source, so a headless run with the same seed gives the same particles;
// the renderer draws them all as one instanced batch of camera-facing quads.
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace platform {

struct ParticleSettings {
  std::string texture = "Sparkle";  // texture library name
  int maxParticles = 64;            // alive at once, 1..4096; more are not emitted
  int burstCount = 12;              // emitted at once by Play
  float emissionRate = 0.0f;        // particles per second while emitting
  float duration = 1.0f;            // seconds the system emits after Play (rate emission)
  bool loop = false;                // emit again after each duration, until Stop
  float lifetimeMin = 0.6f;         // seconds
  float lifetimeMax = 1.0f;         // seconds
  float speedMin = 1.0f;            // world units per second at emission
  float speedMax = 2.0f;            // world units per second at emission
  glm::vec3 direction{0, 1, 0};     // middle of the emission cone (object space)
  float spreadDegrees = 180.0f;     // half-angle of the cone, 0..180 (180: every way)
  float shapeRadius = 0.0f;         // emitted from inside a sphere of this radius (world units)
  glm::vec3 gravity{0, 0, 0};       // world units per second² (negative y falls)
  float drag = 0.0f;                // share of the speed lost per second, 0..
  float startSize = 0.3f;           // world units, at birth
  float endSize = 0.0f;             // world units, at the end of life
  glm::vec4 startColor{1.0f};       // RGBA 0..1, at birth
  glm::vec4 endColor{1, 1, 1, 0};   // RGBA 0..1, at the end of life
  float spinMin = -180.0f;          // degrees per second
  float spinMax = 180.0f;           // degrees per second
  bool worldSpace = true;           // particles stay where they were emitted when the object moves
};

class ParticleSystem : public Component {
 public:
  static constexpr int kMaxParticles = 4096;

  enum class Preset { Sparkle, Smoke, RisingStars };

  struct Particle {
    glm::vec3 position{0.0f};  // world (or object space when not worldSpace)
    glm::vec3 velocity{0.0f};  // world units per second
    float age = 0.0f;          // seconds
    float lifetime = 1.0f;     // seconds
    float rotation = 0.0f;     // degrees, in the view plane
    float spin = 0.0f;         // degrees per second
  };

  const char* ClassName() const override { return "ParticleSystem"; }
  void DumpState(nlohmann::json& out) const override;

  // Ready-made looks: a golden twinkle burst, a soft grey puff, stars drifting up.
  static ParticleSettings PresetSettings(Preset preset);

  ParticleSettings settings;
  bool playOnAwake = false;

  // Emits the burst and starts the rate emission for `duration` seconds.
  void Play();
  // Stops emitting; the particles alive live out their lives.
  void Stop();
  // Removes every particle and stops.
  void Clear();
  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Emits `count` particles now (up to the limit).
  void Emit(int count);
  // Advances every particle by `seconds` and emits what the rate asks for.
  void Simulate(float seconds);

  // A particle's colour and size now (life fraction 0..1 between start and end).
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  // A particle's position in world space.
  glm::vec3 WorldPositionOf(const Particle& p) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnEnable() override;   // joins the world's drawn effects
  void OnDisable() override;  // clears its particles and leaves them

 private:
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTime_ = 0.0f;     // seconds since Play (rate emission)
  float emitCarry_ = 0.0f;    // fraction of a particle owed to the rate
};

}  // namespace platform
