#include "game/Money_Ui.h"

#include "game/GameData.h"
#include "game/PriceLabel.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

void Money_Ui::UpdateMoney() {
  if (text) text->text = PriceLabel(GameData::PlayerMoney());
}

// The first frame may come before the first fixed step: show the money from the start.
void Money_Ui::Start() { UpdateMoney(); }

void Money_Ui::FixedUpdate() { UpdateMoney(); }

void Money_Ui::DumpState(nlohmann::json& out) const { out = {{"text", text ? text->text : ""}}; }
