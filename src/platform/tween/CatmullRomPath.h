#pragma once
// CatmullRomPath: a smooth curve through a list of points (uniform Catmull-Rom),
// measured by a table of arc lengths so that a point can be found by the
// distance travelled along the curve. The ends get mirrored control points, so
// the curve leaves its first point heading for the second.
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace platform {

class CatmullRomPath {
 public:
  // Rebuilds the curve through `start` and then each of `points`. `resolution`
  // (samples per segment, at least 1) sets how finely the length is measured.
  void Build(const glm::vec3& start, std::span<const glm::vec3> points, int resolution);

  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }  // world units
  size_t segmentCount() const { return controls_.size() < 4 ? 0 : controls_.size() - 3; }

  // The point `distance` world units along the curve, clamped to its ends; the
  // full length gives the last point exactly, each point's own distance gives it.
  glm::vec3 PointAtDistance(float distance) const;
  // The point at parameter t in [0, 1] of segment `segment` (0 .. segmentCount() - 1).
  glm::vec3 PointOnSegment(size_t segment, float t) const;
  // The curve's derivative there (world units per unit of t).
  glm::vec3 VelocityOnSegment(size_t segment, float t) const;

 private:
  std::vector<glm::vec3> controls_;  // a mirrored point, the points, a mirrored point
  std::vector<float> lengths_;       // arc length at each sample, from 0
  int resolution_ = 1;
};

}  // namespace platform
