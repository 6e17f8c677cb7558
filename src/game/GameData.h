#pragma once
// GameData: the economy tables, the timing constants and the saved state.
//
// Static only. The saved values are not cached: every read and write goes to the
// store of the current world, so a write is seen everywhere at once and survives
// a restart.
//
// A save may hold any value a file can: an old build's, an edited one, a damaged
// one. Each read gives the game a value it can use (below, next to each property)
// and warns once per key and run; the stored row is left as it is until the game
// writes that key.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class GameData {
 public:
  GameData() = delete;

  // ---- economy tables --------------------------------------------------------------
  // Price of the next extra line-up plate, by AddplateNumber (2500 + 250 per plate from 11 on).
  static constexpr std::array<int, 11> Money_UnlockPlate{100, 200, 500, 750, 1000, 1250,
                                                         1500, 1750, 2000, 2250, 2500};
  // Price of the next waiter, by AddServerNumber.
  static constexpr std::array<int, 10> ServerUnlock_NeedMoney{0,    400,  600,  1000, 1200,
                                                              2000, 2800, 4000, 6000, 8000};
  // Price of a dining table, by the level of its marker.
  static constexpr std::array<float, 11> Money_UnlockTable{
      100, 300, 1500, 3000, 7500, 10000, 15000, 20000, 25000, 50000, 60000};
  // Price of a cooking station, by the level of its marker.
  static constexpr std::array<int, 8> CakePlate_UnlockNeedMoney{50,   750,   2000,  5000,
                                                                7000, 12000, 16000, 20000};
  // Base money of a cake kind, by MoneyIndex (0..10).
  static constexpr std::array<int, 11> Cake_Addmoney{100, 150, 120, 180, 200, 225,
                                                     250, 275, 300, 325, 350};
  // Money a cake kind gains per level, by MoneyIndex (0..10).
  static constexpr std::array<int, 11> Cakeprice_Up{20, 30, 25, 30, 20, 25, 20, 25, 30, 20, 25};
  // Weight of a kind in the choice of new line-up plates, by place among the available kinds.
  static constexpr std::array<int, 11> Probability{25, 10, 20, 20, 15, 15, 10, 15, 10, 15, 10};

  // ---- timing and limits -----------------------------------------------------------
  static constexpr float CakeMove_NeedTime = 0.8f;    // seconds of a cake's flight to or from a station
  static constexpr float Time_Eat = 60;               // customer-seconds of eating per meal
  static constexpr float Customer_WaitTime = 5;       // seconds at a visiting spot before going to the seat
  static constexpr int MaxCake_cansee = 6;            // line-up plates shown; the rest wait hidden
  static constexpr int MaxDistance_FingerMove = 1000; // pixels of drag that move the camera its full 32 units

  // ---- what the scene can hold -----------------------------------------------------
  // Dining tables: the free first one and one per priced marker.
  static constexpr int kMostTables = 1 + static_cast<int>(Money_UnlockTable.size());
  // Waiters: one per price.
  static constexpr int kMostServers = static_cast<int>(ServerUnlock_NeedMoney.size());
  // Extra plates: no rule caps them, and money buys far fewer. Every plate is built at the
  // start (about 13 kB each), so this keeps a start from a damaged or edited save within
  // the memory of the largest line-up measured (10 000 plates, 153 MB); 100 000 took 1.4 GB.
  static constexpr int kMostAddplates = 10000;

  // ---- saved values: read gives the default when absent, write stores at once ------
  // A stored value outside the range read here is read as the nearer end of it;
  // money and progress that are NaN, infinite or negative are read as 0.
  static float PlayerMoney();              // the player's money, finite, >= 0; default 0
  static void PlayerMoney(float value);
  static float Progress();                 // filled part of the level bar, finite, >= 0 (may pass 1); default 0
  static void Progress(float value);
  static int CurrLevel();                  // level from 0 (shown +1), 0..INT_MAX; default 0
  static void CurrLevel(int value);
  static int AddplateNumber();             // extra line-up plates given at start, 0..kMostAddplates; default 0
  static void AddplateNumber(int value);
  static int AddServerNumber();            // waiters hired, 0..kMostServers; default 0
  static void AddServerNumber(int value);
  static int GuideStep();                  // tutorial progress, 0..INT_MAX; default 0
  static void GuideStep(int value);
  static int UnlockTableNumber();          // dining tables in use, the first one included, 1..kMostTables; default 1
  static void UnlockTableNumber(int value);

  // ---- generic ints (per-item flags) -------------------------------------------------
  static void SaveData(std::string_view name, int value);  // stores the int under `name` at once
  static int ReadData(std::string_view name);              // the int under `name` as stored; 0 when absent
  static std::string CakePlateKey(int level);              // flag of a bought station: "CakePlate3"
  static std::string TableKey(int level);                  // flag of a bought table: "Table2"
  static bool StoredAsFloat(std::string_view key);          // true for the keys kept as floats
  // The int under `key` clamped into [least, most] (`fallback` when absent), warned about once
  // per key and run when out of range; the row is left as stored.
  static int ReadCheckedInt(std::string_view key, int fallback, int least, int most);
  static bool IsSavedKey(std::string_view key);             // a saved value above, or a station's or table's flag
  static std::string SavedKeyNames();                       // those keys for a message, flags as "CakePlate0..CakePlate7"

  // ---- progression -------------------------------------------------------------------
  // Adds collected money to Progress: a level L needs 100 * (L + 1)^2 in all. Never caps
  // and never raises the level.
  static void AddProgress(float money);
  // Money of a cake of kind `moneyIndex` (0..10; outside, kind 0) at `level` (below 0, level 0).
  // Exact for every int level: at most 350 + 30 * INT_MAX, about 6.4e10.
  static std::int64_t CakeMoney(int moneyIndex, int level);
  // The same at the saved CurrLevel.
  static std::int64_t CakeMoney(int moneyIndex);
};
