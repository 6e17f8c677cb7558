#include "restaurant/DinnerTable.h"

#include <nlohmann/json.hpp>

void DinnerTable::Start() {}
void DinnerTable::FixedUpdate() {}
void DinnerTable::OnTap() {}
void DinnerTable::Addcake(platform::SceneObject*) {}
void DinnerTable::AddCustomer(platform::SceneObject*) {}
void DinnerTable::CleanUp() {}
void DinnerTable::RemoveMoney(platform::SceneObject*) {}
void DinnerTable::UpdataNumber() { ++AddNumber; }
std::array<glm::vec3, DinnerTable::kPathPoints> DinnerTable::GetPath(const glm::vec3&, const glm::vec3& target) {
  std::array<glm::vec3, kPathPoints> points;
  points.fill(target);
  return points;
}
void DinnerTable::Addcustomer() {}
platform::Routine DinnerTable::IAddCustomer_Auto() { co_return; }
void DinnerTable::EndMeal() {}
void DinnerTable::DropMoney() {}
void DinnerTable::UpsetChairPos() {}
void DinnerTable::RecoverChair() {}
void DinnerTable::DumpState(nlohmann::json& out) const { out = nlohmann::json::object(); }
