#include "restaurant/MoneyRewardEffect.h"

#include <nlohmann/json.hpp>

void MoneyRewardEffect::Init(const glm::vec3&, const glm::vec3&, int, std::function<void()>) {}
platform::Routine MoneyRewardEffect::Fly(glm::vec3) { co_return; }
void MoneyRewardEffect::Pay() {}
void MoneyRewardEffect::OnDisable() {}
void MoneyRewardEffect::DumpState(nlohmann::json& out) const { out = nlohmann::json::object(); }
