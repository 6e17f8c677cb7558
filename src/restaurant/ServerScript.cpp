#include "restaurant/ServerScript.h"

#include <nlohmann/json.hpp>

void ServerScript::Start() {}
void ServerScript::FixedUpdate() {}
void ServerScript::TakeCake(platform::SceneObject*, platform::SceneObject*) {}
void ServerScript::CleanTable(platform::SceneObject*, platform::SceneObject*) {}
glm::vec3 ServerScript::WalkAround() const { return glm::vec3(0.0f); }
void ServerScript::ArriveAtCounter() {}
void ServerScript::ArriveAtTable() {}
void ServerScript::ArriveAtWanderPoint() {}
void ServerScript::ArriveAtRestPoint() {}
void ServerScript::ArriveAtCleaningSpot() {}
void ServerScript::StayRestpos() {}
void ServerScript::ExitRest() {}
void ServerScript::CleanUp() {}
void ServerScript::PlayCleanSound() {}
void ServerScript::FindParts() {}
void ServerScript::DumpState(nlohmann::json& out) const { out = {{"state", static_cast<int>(state)}}; }
