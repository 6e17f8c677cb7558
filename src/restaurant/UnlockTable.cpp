/*
 * Sells one dining table through a marker in the scene. Start looks up the price by level, then
 * hides the marker, restores a purchase saved earlier, or shows the price. OnTap takes the money,
 * reveals the table and NextLock, and saves under the key Start reads, so both must use the same
 * one.
 */
#include "restaurant/UnlockTable.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "game/PriceLabel.h"
#include "platform/app/StateDump.h"
#include "platform/render/TextLabel3D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "restaurant/ServerManger.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>

namespace {

constexpr const char* kPricePrefix = "$ ";

void Show(const platform::Ref<platform::SceneObject>& object) {
  if (object) object->SetActive(true);
}

}  // namespace

void UnlockTable::Start() {
  // A marker placed past the price list cannot be bought: a scene mistake must not read past it.
  const bool priced = level >= 0 && level < static_cast<int>(GameData::Money_UnlockTable.size());
  NeedMoney = priced ? GameData::Money_UnlockTable[static_cast<size_t>(level)] : 0.0f;
  if (!priced) {
    gameObject().SetActive(false);
    return;
  }

  if (GameData::ReadData(GameData::TableKey(level)) != 0) {
    // Bought in an earlier run: the table is back, the chain goes on, the marker goes.
    Show(Table);
    Show(NextLock);
    world().Destroy(&gameObject());
    return;
  }
  if (text) text->text = PriceLabel(NeedMoney, kPricePrefix);
}

void UnlockTable::OnTap() {
  const float money = GameData::PlayerMoney();
  // Exactly the price is enough: 50 against a price of 50 buys and leaves 0.
  if (money < NeedMoney) return;
  GameData::PlayerMoney(money - NeedMoney);

  Show(Table);
  GameData::SaveData(GameData::TableKey(level), 1);
  // ServerManger's spawner rereads this number at every attempt, so a wave still running gains
  // one. Restoring in Start leaves it alone.
  GameData::UnlockTableNumber(GameData::UnlockTableNumber() + 1);
  Show(NextLock);
  GameStats::Current().purchases++;

  const platform::Template& smoke = ServerManger::Insetance()->Smoke;
  // A manager made on demand has no smoke template.
  if (smoke.valid()) world().Instantiate(smoke, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  world().Destroy(&gameObject());
}

void UnlockTable::DumpState(nlohmann::json& out) const {
  out = {{"level", level},
         {"NeedMoney", NeedMoney},
         {"Table", platform::DumpName(Table.get())},
         {"NextLock", platform::DumpName(NextLock.get())}};
}
