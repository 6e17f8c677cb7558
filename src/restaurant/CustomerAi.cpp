#include "restaurant/CustomerAi.h"

#include <nlohmann/json.hpp>

void CustomerAi::Start() {}
void CustomerAi::FixedUpdate() {}
void CustomerAi::MoveToTable(platform::SceneObject*, platform::SceneObject*) {}
void CustomerAi::MoveToWait() {}
void CustomerAi::FinishEat(bool) {}
void CustomerAi::StandInQueue() {}
void CustomerAi::ArriveAtSeat() {}
void CustomerAi::ArriveAtVisitSpot() {}
void CustomerAi::ArriveAtStreet() {}
platform::Routine CustomerAi::ITimer() { co_return; }
void CustomerAi::PlayIdleAnimation() {}
void CustomerAi::FindParts() {}
void CustomerAi::DumpState(nlohmann::json& out) const { out = {{"state", static_cast<int>(state)}}; }
