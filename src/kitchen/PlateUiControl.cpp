#include "kitchen/PlateUiControl.h"

#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/GameStats.h"
#include "game/PriceLabel.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr const char* kPricePrefix = "$";
// Past the price list every further plate costs this much more than the one before.
constexpr int kPriceStep = 250;

}  // namespace

float PlateUiControl::PlatePrice(int plates) {
  const auto& prices = GameData::Money_UnlockPlate;
  const int listed = static_cast<int>(prices.size());
  // The list's last price is asked twice (at 10 and at 11 plates) before the steps begin.
  if (plates < listed) return static_cast<float>(prices[static_cast<size_t>(std::max(plates, 0))]);
  return static_cast<float>(prices.back()) + static_cast<float>(kPriceStep) * static_cast<float>(plates - listed);
}

void PlateUiControl::Start() { UpdateButtonState(); }

void PlateUiControl::FixedUpdate() { UpdateButtonState(); }

void PlateUiControl::UpdateButtonState() {
  NeedMoney = PlatePrice(GameData::AddplateNumber());
  if (GameData::PlayerMoney() < NeedMoney) {
    // The label keeps its last price while the button is away.
    if (Button) Button->SetActive(false);
    return;
  }
  if (Button) Button->SetActive(true);
  // Every fixed step asks for the label; only a new price needs new text.
  if (text && labelled != NeedMoney) {
    text->text = PriceLabel(NeedMoney, kPricePrefix);
    labelled = NeedMoney;
  }
}

void PlateUiControl::BuyPlate() {
  const float money = GameData::PlayerMoney();
  if (money < NeedMoney) return;
  GameData::PlayerMoney(money - NeedMoney);
  GameData::AddplateNumber(GameData::AddplateNumber() + 1);
  GameStats::Of(world()).purchases++;
  if (GameManager* manager = GameManager::manger()) manager->AddWaitMadeCake();
}

void PlateUiControl::DumpState(nlohmann::json& out) const {
  out = {{"NeedMoney", NeedMoney}, {"shown", Button && Button->activeSelf()}};
}
