/*
 * Knocks a chair askew by a random slide and turn, and restores the pose recorded at start.
 */
#include "restaurant/ChairScript.h"

#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

void ChairScript::Start() {
  Beginpos = transform().localPosition();
  BeginAngle = transform().eulerAngles();
}

// Offsets add to the current pose, so repeated calls accumulate until Return.
void ChairScript::UpSet() {
  const glm::vec3 r = world().random().InsideUnitSphere();
  transform().SetLocalPosition(transform().localPosition() + glm::vec3(r.x * kUpsetReach, 0.0f, r.z * kUpsetReach));
  // The upper bound is exclusive, hence the + 1: Range(-15, 15) gives -15 to 14.
  const int turn = world().random().Range(kUpsetMinTurn, kUpsetMaxTurn + 1);
  transform().SetEulerAngles(transform().eulerAngles() + glm::vec3(0.0f, static_cast<float>(turn), 0.0f));
}

void ChairScript::Return() {
  transform().SetLocalPosition(Beginpos);
  transform().SetEulerAngles(BeginAngle);
}

void ChairScript::DumpState(nlohmann::json& out) const { out = nlohmann::json::object(); }
