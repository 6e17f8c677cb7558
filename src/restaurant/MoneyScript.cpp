#include "restaurant/MoneyScript.h"

#include <nlohmann/json.hpp>

void MoneyScript::Init(int, platform::SceneObject*) {}
float MoneyScript::ValueOf(int, int) { return 0.0f; }
void MoneyScript::OnTap() {}
void MoneyScript::DumpState(nlohmann::json& out) const { out = {{"AddMoney", AddMoney}}; }
