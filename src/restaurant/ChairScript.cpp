#include "restaurant/ChairScript.h"

#include <nlohmann/json.hpp>

void ChairScript::Start() {}
void ChairScript::UpSet() {}
void ChairScript::Return() {}
void ChairScript::DumpState(nlohmann::json& out) const { out = nlohmann::json::object(); }
