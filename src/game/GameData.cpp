#include "game/GameData.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>

namespace {

platform::Store& CurrentStore() { return platform::World::Current().GetStore(); }

// Money collected at level L fills 1 / ((L + 1)^2 * this) of the bar.
constexpr float kProgressMoneyPerLevelSquared = 100;

// A saved int with the range the game can use.
struct IntKey {
  std::string_view name;
  int fallback;  // read when the key is absent
  int least;
  int most;
};

constexpr IntKey kCurrLevel{"CurrLevel", 0, 0, INT_MAX};
constexpr IntKey kAddplateNumber{"AddplateNumber", 0, 0, GameData::kMostAddplates};
constexpr IntKey kAddServerNumber{"AddServerNumber", 0, 0, GameData::kMostServers};
constexpr IntKey kGuideStep{"GuideStep", 0, 0, INT_MAX};
// The first table is free and always in use, so an empty save has one.
constexpr IntKey kUnlockTableNumber{"UnlockTableNumber", 1, 1, GameData::kMostTables};

// The keys already warned about in this run: displays read some keys every frame.
struct GameDataStatics {
  std::set<std::string, std::less<>> warned;
};

template <typename T>
void WarnOnce(std::string_view key, T stored, T seen) {
  auto& warned = platform::World::Current().Static<GameDataStatics>().warned;
  if (warned.find(key) != warned.end()) return;
  warned.emplace(key);
  platform::log::Warning("saved {} is {}, out of range: the game reads it as {}", key, stored, seen);
}

// The one way an int is read: clamped into its range, never written back, so the
// save keeps what it holds until the game itself writes the key.
int ReadInt(const IntKey& key) {
  const int stored = CurrentStore().GetInt(key.name, key.fallback);
  const int seen = std::clamp(stored, key.least, key.most);
  if (seen != stored) WarnOnce(key.name, stored, seen);
  return seen;
}

// Money and progress are amounts: what is not a finite amount of at least 0 counts as none.
float ReadAmount(std::string_view key) {
  const float stored = CurrentStore().GetFloat(key, 0);
  if (std::isfinite(stored) && stored >= 0) return stored;
  WarnOnce(key, stored, 0.0f);
  return 0;
}

}  // namespace

float GameData::PlayerMoney() { return ReadAmount("PlayerMoney"); }
void GameData::PlayerMoney(float value) { CurrentStore().SetFloat("PlayerMoney", value); }

float GameData::Progress() { return ReadAmount("Progress"); }
void GameData::Progress(float value) { CurrentStore().SetFloat("Progress", value); }

int GameData::CurrLevel() { return ReadInt(kCurrLevel); }
void GameData::CurrLevel(int value) { CurrentStore().SetInt(kCurrLevel.name, value); }

int GameData::AddplateNumber() { return ReadInt(kAddplateNumber); }
void GameData::AddplateNumber(int value) { CurrentStore().SetInt(kAddplateNumber.name, value); }

int GameData::AddServerNumber() { return ReadInt(kAddServerNumber); }
void GameData::AddServerNumber(int value) { CurrentStore().SetInt(kAddServerNumber.name, value); }

int GameData::GuideStep() { return ReadInt(kGuideStep); }
void GameData::GuideStep(int value) { CurrentStore().SetInt(kGuideStep.name, value); }

int GameData::UnlockTableNumber() { return ReadInt(kUnlockTableNumber); }
void GameData::UnlockTableNumber(int value) { CurrentStore().SetInt(kUnlockTableNumber.name, value); }

int GameData::ReadCheckedInt(std::string_view key, int fallback, int least, int most) {
  return ReadInt({key, fallback, least, most});
}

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

std::int64_t GameData::CakeMoney(int moneyIndex, int level) {
  // The money pickup pays a kind outside the tables as kind 0; the label agrees.
  const size_t kind = moneyIndex >= 0 && static_cast<size_t>(moneyIndex) < Cake_Addmoney.size()
                          ? static_cast<size_t>(moneyIndex)
                          : 0;
  return std::int64_t{Cake_Addmoney[kind]} + std::int64_t{Cakeprice_Up[kind]} * std::max(level, 0);
}

std::int64_t GameData::CakeMoney(int moneyIndex) { return CakeMoney(moneyIndex, CurrLevel()); }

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
