#include "game/UulockUi.h"

#include <nlohmann/json.hpp>

void UulockUi::UiOutAnimation() {}

void UulockUi::UiCloseAnimation() {}

void UulockUi::DumpState(nlohmann::json& out) const { out = nlohmann::json::object(); }
