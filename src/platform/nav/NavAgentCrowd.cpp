// The Detour side of NavAgent: how a walker stands in the crowd, native backend.
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Transform.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kTeleportTolerance = 1e-4f;   // world units the object may drift before it counts as moved by hand
constexpr float kMinRadius = 0.01f;           // world units; the crowd needs a body to steer
constexpr float kCollisionRangeRadii = 12.0f; // how far, in radii, an agent looks for others to avoid
constexpr float kPathOptimizationRadii = 30.0f;  // how far, in radii, it looks for a straighter path
constexpr float kSeparationWeight = 2.0f;     // how hard walkers keep apart
constexpr float kPinnedSpeed = 0.1f;          // world units per second: the crowd sends it on
constexpr float kPinnedMove = 1e-5f;          // world units: and it moved less than this in a step
constexpr float kPinnedTime = 0.25f;          // seconds so before it is stepped free
constexpr float kUnpinStep = 0.05f;           // world units of that step
constexpr unsigned char kMovingFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
    DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char kPassingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

glm::vec3 ToVec(const float* xyz) { return glm::vec3(xyz[0], xyz[1], xyz[2]); }

bool Searching(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavAgent::Join(dtCrowd& crowd, const NavMesh& mesh) {
  placedAt_ = transform().position();
  glm::vec3 onMesh;
  if (mesh.NearestNode(placedAt_, &onMesh) == 0) return;  // no floor near: tried again next step
  const float start[3] = {onMesh.x, onMesh.y, onMesh.z};
  dtCrowdAgentParams params{};
  params.radius = kMinRadius;
  params.height = height;
  slot_ = crowd.addAgent(start, &params);
  if (slot_ < 0) return;  // the crowd is full: tried again next step
  ApplySettings(crowd);
  velocity_ = glm::vec3(0.0f);
  searching_ = false;
  if (hasDestination_) requestDue_ = true;
}

void NavAgent::Leave(dtCrowd& crowd) {
  if (slot_ < 0) return;
  crowd.removeAgent(slot_);
  slot_ = -1;
  searching_ = false;
}

void NavAgent::Hold(dtCrowd& crowd) {
  // Out of the crowd, it stops at once rather than slowing down, and costs the step nothing.
  Leave(crowd);
  held_ = true;
  velocity_ = glm::vec3(0.0f);
  // Its path is searched when it is released: until then there is nothing pending,
  // as for a halted walker whose search has finished.
  requestDue_ = false;
  searching_ = false;
}

void NavAgent::BeforeStep(dtCrowd& crowd, const NavMesh& mesh) {
  if (!canMove || isStopped) {
    Hold(crowd);
    return;
  }
  if (held_) {
    // Released: back in where its object now stands (Join asks for the destination again).
    held_ = false;
    Leave(crowd);
  }
  if (slot_ >= 0 && glm::length(transform().position() - placedAt_) > kTeleportTolerance) Leave(crowd);
  if (slot_ < 0) Join(crowd, mesh);
  if (slot_ < 0) return;
  ApplySettings(crowd);
  if (requestDue_) RequestPath(crowd, mesh);
}

void NavAgent::ApplySettings(dtCrowd& crowd) const {
  // Only a walker that may move stands in the crowd (a held one is out of it).
  dtCrowdAgentParams params{};
  // Passing after a stall: a mere point that neither steers round nor keeps apart from the others.
  params.radius = passing() ? kMinRadius : std::clamp(radius, kMinRadius, NavCrowd::kMaxAgentRadius);
  params.height = height;
  params.maxAcceleration = acceleration;
  params.maxSpeed = std::max(0.0f, maxSpeed);
  params.collisionQueryRange = params.radius * kCollisionRangeRadii;
  params.pathOptimizationRange = params.radius * kPathOptimizationRadii;
  params.separationWeight = passing() ? 0.0f : kSeparationWeight;
  params.updateFlags = passing() ? kPassingFlags : kMovingFlags;
  // With no one within its collision range at the last step there is no one to steer
  // round: the path keeps it off the walls, and the sampling of velocities (the crowd
  // step's dearest part) is spared. Someone coming into range is seen a step later,
  // from collisionQueryRange away, long before they could meet.
  if (crowd.getAgent(slot_)->nneis == 0) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  params.userData = nullptr;
  crowd.updateAgentParameters(slot_, &params);
}

void NavAgent::RequestPath(dtCrowd& crowd, const NavMesh& mesh) {
  requestDue_ = false;
  glm::vec3 target;
  const uint64_t node = mesh.NearestNode(destination_, &target);
  if (node == 0) {
    // No floor near the destination: nothing to walk to; the agent stays.
    crowd.resetMoveTarget(slot_);
    searching_ = false;
    return;
  }
  const float pos[3] = {target.x, target.y, target.z};
  searching_ = crowd.requestMoveTarget(slot_, static_cast<dtPolyRef>(node), pos);
}

void NavAgent::AfterStep(dtCrowd& crowd, const NavMesh& mesh, float dt) {
  if (crowd.getAgent(slot_)->state == DT_CROWDAGENT_STATE_INVALID) {
    // The floor under it was cut away beyond the crowd's reach: put it on the nearest
    // floor left, looking farther, before its object is placed.
    Leave(crowd);
    Join(crowd, mesh);
    if (slot_ < 0) return;
  }
  const dtCrowdAgent* agent = crowd.getAgent(slot_);
  searching_ = Searching(agent->targetState);
  velocity_ = ToVec(agent->vel);
  toGo_ = WayLeft(*agent);
  const glm::vec3 now = ToVec(agent->npos);
  // Pinned: the crowd sends it on at speed and it does not move at all. A walker that
  // reaches a path corner at the very tip of a cut-out, and is to go on straight along
  // the cut's edge, is held there by the edge for as long as nothing else moves it.
  const bool sent = std::hypot(agent->vel[0], agent->vel[2]) > kPinnedSpeed;
  pinned_ = sent && !searching_ && glm::length(now - placedAt_) < kPinnedMove ? pinned_ + dt : 0.0f;
  if (canMove) {
    transform().SetPosition(now);
    if (updateRotation) TurnToward(velocity_, dt);
  }
  placedAt_ = transform().position();
  if (pinned_ >= kPinnedTime && canMove) {
    // A small step the way it is sent, onto the floor there, and in again from it.
    pinned_ = 0.0f;
    const glm::vec3 way = glm::normalize(glm::vec3(agent->vel[0], 0.0f, agent->vel[2]));
    glm::vec3 onMesh;
    if (mesh.NearestNode(now + way * kUnpinStep, &onMesh) != 0) {
      transform().SetPosition(onMesh);
      Leave(crowd);
      Join(crowd, mesh);
    }
  }
}

float NavAgent::WayLeft(const dtCrowdAgent& agent) const {
  // Along the path's next corners (the crowd keeps a few), then straight on.
  glm::vec3 from = ToVec(agent.npos);
  float way = 0.0f;
  for (int c = 0; c < agent.ncorners; ++c) {
    const glm::vec3 corner = ToVec(&agent.cornerVerts[c * 3]);
    way += std::hypot(corner.x - from.x, corner.z - from.z);
    from = corner;
  }
  return way + std::hypot(destination_.x - from.x, destination_.z - from.z);
}

}  // namespace platform
