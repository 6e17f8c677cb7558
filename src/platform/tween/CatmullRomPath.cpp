/*
 * Builds a curve through a list of points and finds places on it by distance travelled. Build pads
 * the points with a mirrored one at each end, then walks the segments to fill a running table of
 * lengths. PointAtDistance searches that table for the sample interval, guesses the parameter and
 * refines it with the point and velocity formulas. Control points, table and resolution belong
 * together, so Build replaces all three at once.
 */
#include "platform/tween/CatmullRomPath.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace platform {

namespace {
constexpr int kRefineSteps = 2;
constexpr float kTinySpeed = 1e-6f;  // world units per unit of parameter; a standstill
}  // namespace

void CatmullRomPath::Build(const glm::vec3& start, std::span<const glm::vec3> points, int resolution) {
  resolution_ = std::max(1, resolution);
  controls_.clear();
  lengths_.clear();
  if (points.empty()) {
    controls_.push_back(start);
    lengths_.push_back(0.0f);
    return;
  }
  // Reflects the first point through the start, so the starting velocity (p2 - p0) / 2 equals the
  // step to that point: from 0 to 4 the mirror is -4 and the velocity 4.
  controls_.push_back(2.0f * start - points.front());
  controls_.push_back(start);
  controls_.insert(controls_.end(), points.begin(), points.end());
  const glm::vec3& last = points.back();
  const glm::vec3& beforeLast = points.size() > 1 ? points[points.size() - 2] : start;
  controls_.push_back(2.0f * last - beforeLast);

  lengths_.push_back(0.0f);
  glm::vec3 previous = start;
  float total = 0.0f;
  for (size_t s = 0; s < segmentCount(); ++s) {
    // Adds resolution_ entries per segment after the leading 0; PointAtDistance relies on this
    // layout to turn an index back into a segment.
    for (int j = 1; j <= resolution_; ++j) {
      glm::vec3 p = PointOnSegment(s, static_cast<float>(j) / static_cast<float>(resolution_));
      total += glm::distance(previous, p);
      lengths_.push_back(total);
      previous = p;
    }
  }
}

glm::vec3 CatmullRomPath::PointOnSegment(size_t segment, float t) const {
  const glm::vec3& p0 = controls_[segment];
  const glm::vec3& p1 = controls_[segment + 1];
  const glm::vec3& p2 = controls_[segment + 2];
  const glm::vec3& p3 = controls_[segment + 3];
  float t2 = t * t;
  float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

glm::vec3 CatmullRomPath::VelocityOnSegment(size_t segment, float t) const {
  const glm::vec3& p0 = controls_[segment];
  const glm::vec3& p1 = controls_[segment + 1];
  const glm::vec3& p2 = controls_[segment + 2];
  const glm::vec3& p3 = controls_[segment + 3];
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

glm::vec3 CatmullRomPath::PointAtDistance(float distance) const {
  if (controls_.empty()) return glm::vec3(0.0f);
  if (segmentCount() == 0) return controls_.front();
  // NaN ends up here as well. Index 1 is the start, since index 0 holds the mirrored point.
  if (!(distance > 0.0f)) return controls_[1];
  if (distance >= length()) return controls_[controls_.size() - 2];

  // The sample interval holding `distance`; a point's own distance lands on the
  // start of its segment, where the curve passes exactly through it.
  auto above = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  // The early returns leave 0 < distance < length(), so both `sample` and `sample + 1` are valid.
  // The search also skips repeated lengths from coinciding points, so the division below is never
  // by zero. With resolution 10, sample 12 is segment 1 at t0 = 0.2.
  size_t sample = static_cast<size_t>(above - lengths_.begin()) - 1;
  size_t res = static_cast<size_t>(resolution_);
  size_t segment = sample / res;
  float step = 1.0f / static_cast<float>(resolution_);
  float t0 = static_cast<float>(sample % res) * step;
  float within = distance - lengths_[sample];
  float t = t0 + step * within / (lengths_[sample + 1] - lengths_[sample]);

  // The curve's speed changes inside an interval, so the straight share above is
  // off at tight bends; Newton steps on the distance from the interval's start fix it.
  glm::vec3 from = PointOnSegment(segment, t0);
  for (int i = 0; i < kRefineSteps; ++i) {
    float speed = glm::length(VelocityOnSegment(segment, t));
    if (speed < kTinySpeed) break;
    // The clamp keeps an overshooting step inside the interval that the table chose.
    t = std::clamp(t - (glm::distance(from, PointOnSegment(segment, t)) - within) / speed, t0, t0 + step);
  }
  return PointOnSegment(segment, t);
}

}  // namespace platform
