#include "game/GameData.h"

#include "platform/scene/World.h"
#include "platform/store/Store.h"

namespace {

platform::Store& CurrentStore() { return platform::World::Current().GetStore(); }

// Money collected at level L fills 1 / ((L + 1)^2 * this) of the bar.
constexpr float kProgressMoneyPerLevelSquared = 100;

}  // namespace

float GameData::PlayerMoney() { return CurrentStore().GetFloat("PlayerMoney", 0); }
void GameData::PlayerMoney(float value) { CurrentStore().SetFloat("PlayerMoney", value); }

float GameData::Progress() { return CurrentStore().GetFloat("Progress", 0); }
void GameData::Progress(float value) { CurrentStore().SetFloat("Progress", value); }

int GameData::CurrLevel() { return CurrentStore().GetInt("CurrLevel", 0); }
void GameData::CurrLevel(int value) { CurrentStore().SetInt("CurrLevel", value); }

int GameData::AddplateNumber() { return CurrentStore().GetInt("AddplateNumber", 0); }
void GameData::AddplateNumber(int value) { CurrentStore().SetInt("AddplateNumber", value); }

int GameData::AddServerNumber() { return CurrentStore().GetInt("AddServerNumber", 0); }
void GameData::AddServerNumber(int value) { CurrentStore().SetInt("AddServerNumber", value); }

int GameData::GuideStep() { return CurrentStore().GetInt("GuideStep", 0); }
void GameData::GuideStep(int value) { CurrentStore().SetInt("GuideStep", value); }

// The first table is free and always in use, so an empty save has one.
int GameData::UnlockTableNumber() { return CurrentStore().GetInt("UnlockTableNumber", 1); }
void GameData::UnlockTableNumber(int value) { CurrentStore().SetInt("UnlockTableNumber", value); }

void GameData::SaveData(std::string_view name, int value) { CurrentStore().SetInt(name, value); }
int GameData::ReadData(std::string_view name) { return CurrentStore().GetInt(name, 0); }

std::string GameData::CakePlateKey(int level) { return "CakePlate" + std::to_string(level); }
std::string GameData::TableKey(int level) { return "Table" + std::to_string(level); }

void GameData::AddProgress(float money) {
  const float progress = Progress();
  // In float, so a level far beyond any real game cannot overflow the divisor.
  const float levels = static_cast<float>(CurrLevel()) + 1;
  Progress(progress + money / (levels * levels * kProgressMoneyPerLevelSquared));
}

int GameData::CakeMoney(int moneyIndex, int level) {
  // The money pickup pays a kind outside the tables as kind 0; the label agrees.
  const size_t kind = moneyIndex >= 0 && static_cast<size_t>(moneyIndex) < Cake_Addmoney.size()
                          ? static_cast<size_t>(moneyIndex)
                          : 0;
  return Cake_Addmoney[kind] + Cakeprice_Up[kind] * level;
}

int GameData::CakeMoney(int moneyIndex) { return CakeMoney(moneyIndex, CurrLevel()); }

bool GameData::StoredAsFloat(std::string_view key) { return key == "PlayerMoney" || key == "Progress"; }

namespace {

constexpr std::string_view kSavedValues[] = {"PlayerMoney",     "Progress",  "CurrLevel",        "AddplateNumber",
                                             "AddServerNumber", "GuideStep", "UnlockTableNumber"};

// A flag key is its prefix and a marker level below `levels`: "CakePlate3" with 8 stations.
bool IsFlagKey(std::string_view key, std::string_view prefix, size_t levels) {
  if (!key.starts_with(prefix) || key.size() == prefix.size()) return false;
  const std::string_view digits = key.substr(prefix.size());
  if (digits.size() > 1 && digits[0] == '0') return false;  // "Table03" is never read
  size_t level = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    level = level * 10 + static_cast<size_t>(c - '0');
    if (level >= levels) return false;
  }
  return true;
}

}  // namespace

bool GameData::IsSavedKey(std::string_view key) {
  for (std::string_view value : kSavedValues)
    if (key == value) return true;
  return IsFlagKey(key, "CakePlate", CakePlate_UnlockNeedMoney.size()) ||
         IsFlagKey(key, "Table", Money_UnlockTable.size());
}

std::string GameData::SavedKeyNames() {
  std::string names;
  for (std::string_view value : kSavedValues) (names += value) += ", ";
  names += CakePlateKey(0) + ".." + CakePlateKey(static_cast<int>(CakePlate_UnlockNeedMoney.size()) - 1) + ", ";
  names += TableKey(0) + ".." + TableKey(static_cast<int>(Money_UnlockTable.size()) - 1);
  return names;
}
