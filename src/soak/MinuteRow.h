#pragma once
// MinuteRow: one line of the soak's log, taken once a game minute: the shop's
// economy and size, and what the world holds and costs.
#include "soak/Invariants.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class World;
}

namespace soak {

struct MinuteRow {
  int minute = 0;          // game minutes since the start
  double money = 0;        // the player's money
  int level = 0;           // as the game shows it, from 1
  int tables = 0;          // dining tables in use
  int waiters = 0;
  int stations = 0;        // cooking stations bought (the one placed included)
  int plates = 0;          // extra line-up plates
  int64_t meals = 0;       // meals eaten so far
  WorldCounts counts;
  int64_t residentKb = 0;  // the process's resident memory

  // The row of `world` now, at game minute `minute`.
  static MinuteRow Take(platform::World& world, int minute);
  // The CSV's first line: the column names, comma-separated.
  static std::string Header();
  std::string CsvLine() const;

  // The shop's size: when it no longer changes, the shop has stopped growing.
  bool SameShop(const MinuteRow& other) const {
    return tables == other.tables && waiters == other.waiters && stations == other.stations && plates == other.plates;
  }
};

// The resident memory of this process, in kilobytes (0 where it cannot be read).
int64_t ResidentKb();
// The most resident memory this process has had, in kilobytes.
int64_t PeakResidentKb();

}  // namespace soak
