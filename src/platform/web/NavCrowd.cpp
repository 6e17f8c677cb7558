// The browser backend of NavCrowd, for now without a mesh to walk on (see NavMesh.cpp
// here): agents are registered, and wait outside the crowd as natively before a mesh.
#include "platform/nav/NavCrowd.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMesh.h"

#include <algorithm>

// The record of the longest walk is kept by a crowd that steps; this one never does.
#pragma clang diagnostic ignored "-Wunused-private-field"

class dtCrowd {};

namespace platform {

void NavCrowd::CrowdFreer::operator()(dtCrowd* crowd) const { delete crowd; }

NavCrowd::NavCrowd(NavMesh& mesh) : mesh_(mesh) {}
NavCrowd::~NavCrowd() = default;

bool NavCrowd::EnsureCurrent() {
  for (NavAgent* agent : agents_) agent->Forget();
  crowd_.reset();
  generation_ = mesh_.generation();
  return mesh_.built();  // never yet
}

void NavCrowd::Add(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavCrowd::Remove(NavAgent& agent) { std::erase(agents_, &agent); }

void NavCrowd::Step(float) { EnsureCurrent(); }

}  // namespace platform
