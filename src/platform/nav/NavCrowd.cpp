#include "platform/nav/NavCrowd.h"

#include "platform/scene/SceneObject.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshProcess.h"

#include <DetourCrowd.h>

#include <algorithm>

namespace platform {

void NavCrowd::CrowdFreer::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

NavCrowd::NavCrowd(NavMesh& mesh) : mesh_(mesh) {}
NavCrowd::~NavCrowd() = default;

bool NavCrowd::EnsureCurrent() {
  if (crowd_ && mesh_.built() && generation_ == mesh_.generation()) return true;
  for (NavAgent* agent : agents_) agent->Forget();
  crowd_.reset();
  if (!mesh_.built()) return false;
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_.detourMesh())) {
    crowd_.reset();
    return false;
  }
  crowd_->getEditableFilter(0)->setIncludeFlags(NavMeshProcess::kWalkableFlag);
  // Detour's own defaults sample 75 velocities per walker and step; three rounds of
  // refinement instead of five (45) steer as well round people at walking pace.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDepth = kAvoidanceDepth;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  generation_ = mesh_.generation();
  return true;
}

void NavCrowd::Add(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  if (EnsureCurrent()) agent.Join(*crowd_, mesh_);
}

void NavCrowd::Remove(NavAgent& agent) {
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it == agents_.end()) return;
  agents_.erase(it);
  // A crowd made for an older mesh is remade at the next step anyway.
  const bool current = crowd_ && mesh_.built() && generation_ == mesh_.generation();
  if (current && agent.InCrowd()) {
    agent.Leave(*crowd_);
  } else {
    agent.Forget();
  }
}

void NavCrowd::Step(float dt) {
  if (!EnsureCurrent()) return;
  for (NavAgent* agent : agents_) agent->BeforeStep(*crowd_, mesh_);
  crowd_->update(dt, nullptr);
  for (NavAgent* agent : agents_) {
    if (agent->InCrowd()) agent->AfterStep(*crowd_, mesh_, dt);
    agent->CountWalk(dt);
    if (agent->walkingTime() > longestWalk_) {
      longestWalk_ = agent->walkingTime();
      // Named only when the record grows, at the start of each new record walk.
      if (longestWalker_ != &agent->gameObject()) {
        longestWalker_ = &agent->gameObject();
        longestWalkerName_ = agent->gameObject().PathName();
      }
    }
  }
}

}  // namespace platform
