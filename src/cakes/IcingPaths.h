#pragma once
// IcingPaths: the paths that the cream nozzle and the brush follow round an iced
// cake, as lists of world points for a Catmull-Rom tween. Every path circles the
// vertical line through the cake's world position `cake`, turning as dir(θ) does
// (forward toward right), and starts forward of the cake (θ = 0).
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

class IcingPaths {
 public:
  static constexpr size_t kFlatCreamPoints = 610;
  static constexpr size_t kFlatBrushPoints = 100;
  static constexpr size_t kDomeCreamPoints = 468;
  static constexpr size_t kDomeBrushPoints = 72;

  // The nozzle round a flat-topped cake: three side turns of radius 1 at 0.2 below, level
  // with and 0.2 above the cake, then five turns of a spiral 0.6 above it, from radius 0.9
  // in to 0.182 in 5° steps, and 340° more in 10° steps down to 0.048.
  static std::vector<glm::vec3> FlatCream(glm::vec3 cake);
  // The brush over a flat top: 2.75 turns in 10° steps, 0.1 + `height` above the cake,
  // from radius 1 in to 0.01.
  static std::vector<glm::vec3> FlatBrush(glm::vec3 cake, float height);
  // The nozzle up a dome: from radius 1.2 at 0.3 below the cake, rising and narrowing for
  // just over five turns in 5° steps (to 0.458 above, radius 0.442), then in 10° steps
  // (to 0.547 above, radius 0.092). Its first point is where the nozzle starts.
  static std::vector<glm::vec3> DomeCream(glm::vec3 cake);
  // The brush over the dome's crown: two turns in 10° steps from radius 0.6 at 0.6 above
  // the cake, rising and narrowing to 0.884 above, radius 0.316.
  static std::vector<glm::vec3> DomeBrush(glm::vec3 cake);
  // Where the brush is put before that path: on the axis, 0.6 above the cake.
  static glm::vec3 DomeBrushStart(glm::vec3 cake);
};
