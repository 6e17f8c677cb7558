#include "platform/nav/NavAgent.h"

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kTurnMinSpeed = 0.1f;  // world units per second; slower motion keeps the facing

}  // namespace

void NavAgent::SetDestination(const glm::vec3& destination) {
  // The same destination again is no new search: callers may repeat it every step.
  if (hasDestination_ && destination == destination_) return;
  destination_ = destination;
  hasDestination_ = true;
  requestDue_ = true;
  walking_ = 0.0f;
}

void NavAgent::CountWalk(float dt) {
  const bool free = canMove && !isStopped;
  const bool onTheWay = free && hasDestination_ && !reachedDestination();
  walking_ = onTheWay ? walking_ + dt : 0.0f;
  if (passing_ > 0.0f) {
    passing_ = std::max(0.0f, passing_ - dt);
    return;
  }
  // Headway is what the way left to the destination shrank by over a whole window of
  // kStallTime: jostling in a crowd moves a walker about, even a good step to the side
  // or back, but brings it no nearer.
  // The way left is measured only in the crowd, after each of its steps: a window opens
  // from the first measure taken on the way, never from one before the path was found.
  if (!onTheWay || pathPending() || slot_ < 0) {
    stalled_ = 0.0f;
    return;
  }
  if (stalled_ == 0.0f) stallToGo_ = toGo_;
  stalled_ += dt;
  if (stalled_ < kStallTime) return;
  if (stallToGo_ - toGo_ < kStallSpeedShare * maxSpeed * kStallTime) passing_ = kPassTime;
  stalled_ = 0.0f;
}

bool NavAgent::pathPending() const { return hasDestination_ && (requestDue_ || searching_); }

bool NavAgent::reachedDestination() const {
  if (!hasDestination_ || pathPending()) return false;
  const glm::vec3 d = transform().position() - destination_;
  return std::hypot(d.x, d.z) <= endReachedDistance && std::abs(d.y) <= height;
}

void NavAgent::OnEnable() {
  crowd_ = &NavSystem::Of(world()).crowd();
  crowd_->Add(*this);
}

void NavAgent::OnDisable() {
  if (crowd_) crowd_->Remove(*this);
  crowd_ = nullptr;
  held_ = false;
  searching_ = false;
  velocity_ = glm::vec3(0.0f);
}

void NavAgent::TurnToward(const glm::vec3& motion, float dt) {
  if (std::hypot(motion.x, motion.z) < kTurnMinSpeed) return;
  const float want = glm::degrees(std::atan2(motion.x, motion.z));
  const glm::vec3 forward = transform().forward();
  const float have = glm::degrees(std::atan2(forward.x, forward.z));
  const float maxTurn = rotationSpeed * dt;
  const float turn = std::clamp(std::remainder(want - have, 360.0f), -maxTurn, maxTurn);
  transform().SetRotation(AngleAxis(have + turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace platform
