/*
 * Gathers one row of figures from the saved game data, the running totals, the world and the
 * operating system, and formats it as CSV. The header and the line are written separately and
 * agree only by the order of their columns.
 */
#include "soak/MinuteRow.h"

#include "game/GameData.h"
#include "game/GameStats.h"
#include "kitchen/CakePlate.h"

#include "platform/scene/World.h"

#include <fmt/format.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace soak {

MinuteRow MinuteRow::Take(platform::World& world, int minute) {
  MinuteRow row;
  row.minute = minute;
  row.money = GameData::PlayerMoney();
  row.level = GameData::CurrLevel() + 1;
  row.tables = GameData::UnlockTableNumber();
  row.waiters = GameData::AddServerNumber();
  // Stations that are not active and enabled are left out.
  for (const CakePlate* station : world.FindComponents<CakePlate>())
    if (station->isActiveAndEnabled()) ++row.stations;
  row.plates = GameData::AddplateNumber();
  row.meals = GameStats::Of(world).meals;
  row.counts = WorldCounts::Of(world);
  row.residentKb = ResidentKb();
  return row;
}

std::string MinuteRow::Header() {
  // These 22 names must stay in the order of CsvLine's arguments; a column added to one has to be
  // added at the same place in the other.
  return "minute,money,level,tables,waiters,stations,plates,meals,objects,components,routines,tweens,"
         "pooled_in_use,icing_pool,money_pool,sound_pool,resident_kb,objects_in_play,components_in_play,"
         "icing_in_use,money_in_use,sound_in_use";
}

std::string MinuteRow::CsvLine() const {
  return fmt::format("{},{:.0f},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}", minute, money, level,
                     tables, waiters, stations, plates, meals, counts.objects, counts.components, counts.routines,
                     counts.tweens, counts.pooledInUse, counts.icingPool, counts.moneyPool, counts.soundPool,
                     residentKb, counts.objectsInPlay(), counts.componentsInPlay(), counts.icingInUse,
                     counts.moneyInUse, counts.soundInUse);
}

int64_t ResidentKb() {
  // statm: total and resident size, in pages.
  std::ifstream statm("/proc/self/statm");
  // The total is read only to reach the second number.
  int64_t total = 0, resident = 0;
  if (!(statm >> total >> resident)) return 0;
  // With pages of 4096 bytes, 25,000 resident pages give 100,000 kB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int64_t PeakResidentKb() {
  // Zeroed first, so a failed call yields 0.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // kilobytes on Linux
}

}  // namespace soak
