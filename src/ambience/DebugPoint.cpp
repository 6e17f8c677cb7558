#include "ambience/DebugPoint.h"

#include "platform/app/StateDump.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweening.h"

#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

constexpr int kRingDegrees = DebugPoint::kRingPoints * DebugPoint::kStepDegrees;  // 1440: angles 0..1435

std::string VectorText(const glm::vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

void DebugPoint::Start() { GetPoint2(); }

glm::vec3 DebugPoint::PointAt(int degrees, float radius) const {
  const float theta = glm::radians(static_cast<float>(degrees));
  return center + radius * glm::vec3(std::sin(theta), 0.0f, std::cos(theta));
}

void DebugPoint::GetPoint2() {
  points_.clear();
  center = transform().position() - glm::vec3(0.0f, kStartDrop, 0.0f);

  // Level rings: the height changes between circles, not along them, so each is flat.
  for (int angle = 0; angle < kRingDegrees;) {
    points_.push_back(PointAt(angle, kRingRadius));
    angle += kStepDegrees;
    if (angle % kFullTurn == 0) center.y += kRingStep;
  }

  // The spiral stays at the height the fourth rise left, winding in toward the middle.
  float radius = kInwardStart;
  for (int k = 0; k < kSpiralPoints; ++k) {
    points_.push_back(PointAt(k * kStepDegrees, radius));
    radius -= kSpiralStep;
  }

  Trace();
}

void DebugPoint::GetPoint() {
  points_.clear();

  // No reset: the spiral winds out from wherever the last path left the centre.
  float radius = kOutwardStart;
  for (int k = 0; k < kSpiralPoints; ++k) {
    points_.push_back(PointAt(k * kStepDegrees, radius));
    radius += kSpiralStep;  // summed in floats, as the logged radius shows
  }

  center.y -= kSinkDrop;
  const float ringRadius = radius + kRingMargin;
  platform::log::Info("{}", ringRadius);

  for (int angle = 0; angle < kRingDegrees;) {
    points_.push_back(PointAt(angle, ringRadius));
    angle += kStepDegrees;
    if (angle % kFullTurn == 0) center.y -= kRingStep;
  }

  for (const glm::vec3& p : points_) platform::log::Info("{}", VectorText(p));

  Trace();
}

void DebugPoint::Trace() {
  if (!obj) return;
  platform::tween::Path(obj->transform(), points_, kTraceSeconds, kTraceResolution).SetEase(platform::Ease::Flash);
}

void DebugPoint::DumpState(nlohmann::json& out) const {
  nlohmann::json points = nlohmann::json::array();
  for (const glm::vec3& p : points_) points.push_back(platform::DumpPoint(p));
  out = {{"center", platform::DumpPoint(center)}, {"obj", platform::DumpName(obj.get())}, {"points", points}};
}
