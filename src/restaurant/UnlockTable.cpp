#include "restaurant/UnlockTable.h"

#include <nlohmann/json.hpp>

void UnlockTable::Start() {}
void UnlockTable::OnTap() {}
void UnlockTable::DumpState(nlohmann::json& out) const { out = {{"level", level}, {"NeedMoney", NeedMoney}}; }
