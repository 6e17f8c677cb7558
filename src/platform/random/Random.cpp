#include "platform/random/Random.h"

namespace platform {

float Random::Value() { return static_cast<float>(static_cast<double>(Next()) / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Rejection keeps every integer equally likely.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t x;
  do {
    x = Next();
  } while (x >= limit);
  return static_cast<int>(a + static_cast<int64_t>(x % span));
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    // One draw per statement: compilers evaluate a call's arguments in different orders.
    // z is drawn first, as g++ has always drawn them.
    const float z = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float x = Range(-1.0f, 1.0f);
    const glm::vec3 p(x, y, z);
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace platform
