/*
 * Start sends the agent to points[0]; FixedUpdate then waits for each arrival before sending it
 * on.
 */
#include "demo/DemoWalker.h"

#include "platform/nav/NavAgent.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace demo {

void DemoWalker::Start() {
  if (auto* agent = gameObject().GetComponent<platform::NavAgent>(); agent && !points.empty())
    agent->SetDestination(points[0]);
}

void DemoWalker::FixedUpdate() {
  auto* agent = gameObject().GetComponent<platform::NavAgent>();
  // While a path is pending, the agent's arrival may still be that of the previous point, which
  // would be counted twice.
  if (!agent || points.empty() || agent->pathPending() || !agent->reachedDestination()) return;
  ++arrivals;
  // With four points, 3 is followed by (3 + 1) % 4 = 0, closing the round.
  next = (next + 1) % static_cast<int>(points.size());
  agent->SetDestination(points[static_cast<size_t>(next)]);
}

void DemoWalker::DumpState(nlohmann::json& out) const {
  const glm::vec3 p = transform().position();
  out = {{"next", next}, {"arrivals", arrivals}, {"position", {p.x, p.y, p.z}}};
}

}  // namespace demo
