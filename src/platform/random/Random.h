#pragma once
// Random: the world's one seeded random source, so that a seed, a save and a
// script always give the same game. The mapping from bits to values is our own
// (not the standard distributions), so results do not change between toolchains.
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  // A real number in [a, b], both ends possible.
  float Range(float a, float b);
  // An integer in [a, b), the upper end excluded; a when b <= a.
  int Range(int a, int b);
  // A real number in [0, 1], both ends possible.
  float Value();
  // A point inside the unit sphere (uniform in its volume).
  glm::vec3 InsideUnitSphere();

 private:
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }
  std::mt19937 engine_;
};

}  // namespace platform
