#include "cakes/IcingPaths.h"

#include "platform/scene/Transform.h"

namespace {

constexpr int kFullTurn = 360;

// The flat cake's nozzle: three side turns of radius 1, one at each height.
constexpr float kSideTurnsBelow = 0.2f;  // the first turn, below the cake's origin
constexpr float kSideTurnRise = 0.2f;    // between turns
constexpr int kSideStep = 5;             // degrees between points
constexpr int kSideTurnsEnd = 1080;
// Then its spiral over the top, 0.2 above the last turn's height: five turns in fine
// steps, then wider steps to near the middle.
constexpr float kTopAboveTurns = 0.2f;
constexpr float kTopRadius = 0.9f;
constexpr int kTopFineUntil = 1800;
constexpr int kTopFineStep = 5;
constexpr float kTopFineNarrowing = 0.002f;
constexpr int kTopCoarseStep = 10;
constexpr float kTopCoarseNarrowing = 0.004f;
constexpr int kTopEnd = 2140;

// The flat cake's brush: from radius 1, 0.01 narrower every 10 degrees.
constexpr float kFlatBrushAbove = 0.1f;
constexpr float kFlatBrushRadius = 1.0f;
constexpr int kFlatBrushStep = 10;
constexpr int kFlatBrushEnd = 1000;
constexpr float kFlatBrushNarrowing = 0.01f;

// The dome's nozzle: fine steps rising slowly, then coarser steps narrowing fast.
constexpr float kDomeCreamBelow = 0.3f;
constexpr float kDomeCreamRadius = 1.2f;
constexpr int kDomeFineUntil = 1900;
constexpr int kDomeFineStep = 5;
constexpr float kDomeFineRise = 0.002f;
constexpr float kDomeFineNarrowing = 0.002f;
constexpr int kDomeCoarseStep = 10;
constexpr float kDomeCoarseRise = 0.001f;
constexpr float kDomeCoarseNarrowing = 0.004f;
constexpr int kDomeCreamEnd = 2780;

// The dome's brush: two turns over the crown.
constexpr float kDomeBrushAbove = 0.6f;
constexpr float kDomeBrushRadius = 0.6f;
constexpr int kDomeBrushStep = 10;
constexpr int kDomeBrushEnd = 720;
constexpr float kDomeBrushRise = 0.004f;
constexpr float kDomeBrushNarrowing = 0.004f;

glm::vec3 Round(glm::vec3 centre, float y, float radius, int degrees) {
  return glm::vec3(centre.x, y, centre.z) + radius * platform::Dir(static_cast<float>(degrees));
}

}  // namespace

std::vector<glm::vec3> IcingPaths::FlatCream(glm::vec3 cake) {
  std::vector<glm::vec3> points;
  points.reserve(kFlatCreamPoints);
  float h = cake.y - kSideTurnsBelow;
  int theta = 0;
  do {
    points.push_back(Round(cake, h, 1.0f, theta));
    theta += kSideStep;
    if (theta % kFullTurn == 0) h += kSideTurnRise;
  } while (theta < kSideTurnsEnd);

  const float y = h + kTopAboveTurns;
  float r = kTopRadius;
  theta = 0;
  while (theta < kTopEnd) {
    points.push_back(Round(cake, y, r, theta));
    const bool fine = theta < kTopFineUntil;
    theta += fine ? kTopFineStep : kTopCoarseStep;
    r -= fine ? kTopFineNarrowing : kTopCoarseNarrowing;
  }
  return points;
}

std::vector<glm::vec3> IcingPaths::FlatBrush(glm::vec3 cake, float height) {
  std::vector<glm::vec3> points;
  points.reserve(kFlatBrushPoints);
  const float y = cake.y + kFlatBrushAbove + height;
  float r = kFlatBrushRadius;
  for (int theta = 0; theta < kFlatBrushEnd; theta += kFlatBrushStep) {
    points.push_back(Round(cake, y, r, theta));
    r -= kFlatBrushNarrowing;
  }
  return points;
}

std::vector<glm::vec3> IcingPaths::DomeCream(glm::vec3 cake) {
  std::vector<glm::vec3> points;
  points.reserve(kDomeCreamPoints);
  float h = cake.y - kDomeCreamBelow;
  float r = kDomeCreamRadius;
  int theta = 0;
  while (theta < kDomeCreamEnd) {
    points.push_back(Round(cake, h, r, theta));
    const bool fine = theta < kDomeFineUntil;
    h += fine ? kDomeFineRise : kDomeCoarseRise;
    theta += fine ? kDomeFineStep : kDomeCoarseStep;
    r -= fine ? kDomeFineNarrowing : kDomeCoarseNarrowing;
  }
  return points;
}

glm::vec3 IcingPaths::DomeBrushStart(glm::vec3 cake) { return cake + glm::vec3(0.0f, kDomeBrushAbove, 0.0f); }

std::vector<glm::vec3> IcingPaths::DomeBrush(glm::vec3 cake) {
  const glm::vec3 q = DomeBrushStart(cake);
  std::vector<glm::vec3> points;
  points.reserve(kDomeBrushPoints);
  float y = q.y;
  float r = kDomeBrushRadius;
  for (int theta = 0; theta < kDomeBrushEnd; theta += kDomeBrushStep) {
    points.push_back(Round(q, y, r, theta));
    y += kDomeBrushRise;
    r -= kDomeBrushNarrowing;
  }
  return points;
}
