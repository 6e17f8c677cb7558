/*
 * Run steps a headless world frame by frame, has the invariants checked as it goes and gathers
 * minute rows in rows_, which the closing comparison, the plot and the report all read. For the
 * comparison, BoundedOver takes a starting minute from Settled and sets averaged counts from there
 * against averaged counts of the final rows. A rule broken during play ends Run through Fail at
 * once, so the plot and the report come only after the whole run has been played.
 */
#include "soak/SoakRun.h"

#include "soak/Plot.h"

#include "game/GameStats.h"

#include "platform/app/StateDump.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/services/NetworkReachability.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>

namespace soak {

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerMinute = SoakRun::kFramesPerSecond * 60;

// A fresh folder for the save, removed when the run ends.
class TempFolder {
 public:
  // mkdtemp fills in the X's inside pattern itself, so the string must be writable. On failure
  // path_ stays empty, which Run takes as its signal to stop.
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "cakeshop-soak-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The mean of each count over rows [from, from + n).
WorldCounts Mean(const std::vector<MinuteRow>& rows, size_t from, size_t n) {
  static constexpr size_t WorldCounts::*kAveraged[] = {
      &WorldCounts::objects,    &WorldCounts::components, &WorldCounts::routines,    &WorldCounts::icingPool,
      &WorldCounts::moneyPool,  &WorldCounts::soundPool,  &WorldCounts::icingInUse,  &WorldCounts::moneyInUse,
      &WorldCounts::soundInUse, &WorldCounts::idleObjects, &WorldCounts::idleComponents};
  WorldCounts mean;
  for (size_t WorldCounts::*field : kAveraged) {
    size_t sum = 0;
    for (size_t i = from; i < from + n; ++i) sum += rows[i].counts.*field;
    // Adding n / 2 rounds to the nearest whole instead of down: a sum of 27 over 10 rows gives 32
    // / 10 = 3. n must not be zero.
    mean.*field = (sum + n / 2) / n;
  }
  return mean;
}

}  // namespace

SoakRun::SoakRun(SoakOptions options, platform::GameHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

int SoakRun::Settled(const std::vector<MinuteRow>& rows) {
  if (rows.empty()) return -1;
  // A 40-minute run may be compared from minute 20, a 200-minute one from minute 60.
  const int from = std::min(kReferenceMinute, rows.back().minute / 2);
  // The last change of the shop's size ends the growth; the reference is the first
  // minute from which it stayed as it ended.
  int settled = -1;
  for (auto it = rows.rbegin(); it != rows.rend() && it->SameShop(rows.back()); ++it) settled = it->minute;
  if (settled < from) settled = from;
  // A shop that changed in the last row leaves nothing later to compare with, so it counts as
  // unsettled; so does a run of one row.
  return settled < rows.back().minute ? settled : -1;
}

std::string SoakRun::BoundedOver(const std::vector<MinuteRow>& rows, std::string* note) {
  const int settled = Settled(rows);
  if (settled < 0) {
    *note = "the shop was still growing at the end: the bounded counts were not compared";
    return {};
  }
  // Settled returned a minute below the last row's, so this search stops inside rows, and n below
  // is at least 1.
  size_t at = 0;
  while (rows[at].minute < settled) ++at;
  // Averages over a few minutes, so that a crowd at the door at one instant is not a leak.
  const size_t n = std::min<size_t>(kWindow, rows.size() - at);
  // In a short run the two windows can overlap: 30 rows settled at minute 15 compare minutes 15-24
  // with 21-30.
  const WorldCounts reference = Mean(rows, at, n);
  const WorldCounts last = Mean(rows, rows.size() - n, n);
  *note = fmt::format(
      "bounded counts (minutes {}-{} against the last {}): objects in play {} -> {}, components in play {} -> {}, "
      "routines {} -> {}, in use of the icing/money/sound pools {}/{}/{} -> {}/{}/{} (their sizes {}/{}/{} -> "
      "{}/{}/{})",
      settled, rows[at + n - 1].minute, n, reference.objectsInPlay(), last.objectsInPlay(),
      reference.componentsInPlay(), last.componentsInPlay(), reference.routines, last.routines, reference.icingInUse,
      reference.moneyInUse, reference.soundInUse, last.icingInUse, last.moneyInUse, last.soundInUse,
      reference.icingPool, reference.moneyPool, reference.soundPool, last.icingPool, last.moneyPool, last.soundPool);
  return Invariants::Bounded(reference, last);
}

int SoakRun::Run() {
  const auto wallStart = std::chrono::steady_clock::now();
  // Declared before the store and the world, so it is destroyed after them and the save is not
  // deleted under an open store.
  TempFolder folder;
  std::string error;
  if (folder.path().empty()) {
    std::fprintf(stderr, "cakeshop-soak: cannot make a folder for the save in %s\n",
                 fs::temp_directory_path().c_str());
    return 1;
  }
  auto store = platform::Store::Open(folder.path() / "save.db", &error);
  if (!store) {
    std::fprintf(stderr, "cakeshop-soak: %s\n", error.c_str());
    return 1;
  }

  platform::World world(store.get(), options_.seed);
  // As the program starts a headless world: input first, silent, no device services.
  platform::Input::Of(world);
  world.AddSystem(platform::AudioDevice::Open({.silent = true}));
  platform::NetworkReachability::Install(world, platform::ReachabilitySettings::ForRun(true));
  hooks_.buildScene(world);
  if (hooks_.startBot) hooks_.startBot(world);

  std::ofstream csv(options_.out / "soak.csv");
  if (!csv) {
    std::fprintf(stderr, "cakeshop-soak: cannot write %s\n", (options_.out / "soak.csv").c_str());
    return 1;
  }
  csv << MinuteRow::Header() << '\n';
  // The cast truncates, so 0.5 is added first: a product that came out a hair under 2160 for 0.01
  // hours would otherwise lose a frame.
  const auto frames = static_cast<int64_t>(options_.hours * 3600.0 * kFramesPerSecond + 0.5);
  Invariants invariants;
  // Counting from 1 puts the regular checks and the rows at the end of a full second or minute:
  // frame 3600 gives the row for minute 1.
  for (int64_t frame = 1; frame <= frames; ++frame) {
    world.Frame(platform::Clock::kHeadlessFrameTime);
    if (frame % kFramesPerSecond == 0 || invariants.recheckSoon())
      if (const std::string broken = invariants.Check(world); !broken.empty()) {
        Fail(world, fmt::format("at {:.2f} s: {}", world.timeExact(), broken));
        return 1;
      }
    if (frame % kFramesPerMinute == 0) {
      rows_.push_back(MinuteRow::Take(world, static_cast<int>(frame / kFramesPerMinute)));
      // Flushed row by row, so a run that dies midway leaves its finished minutes in the file.
      csv << rows_.back().CsvLine() << '\n' << std::flush;
    }
  }

  std::string note;
  // The verdict is held back until the plot and the report are done, so a run that fails here
  // still gets both.
  const std::string grown = BoundedOver(rows_, &note);
  if (!Plot::Write((options_.out / "soak.png").string(), rows_, &error))
    std::fprintf(stderr, "cakeshop-soak: the plot: %s\n", error.c_str());
  Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), note);
  if (!grown.empty()) {
    Fail(world, "at the end: " + grown);
    return 1;
  }
  return 0;
}

void SoakRun::Fail(platform::World& world, const std::string& line) {
  std::fprintf(stderr, "cakeshop-soak: invariant broken %s\n", line.c_str());
  // The hooks add to the dump after the world has filled it. If the file cannot be written, Run
  // still returns 1, since it does not depend on this method's outcome.
  nlohmann::json state = platform::DumpState(world);
  if (hooks_.describe) hooks_.describe(world, state);
  const fs::path dump = options_.out / "violation.json";
  std::string error;
  if (!platform::WriteStateDump(state, dump.string(), &error)) {
    std::fprintf(stderr, "cakeshop-soak: %s\n", error.c_str());
    return;
  }
  std::fprintf(stderr, "cakeshop-soak: the state dump is in %s\n", dump.c_str());
}

void SoakRun::Report(double wallSeconds, const std::string& boundedNote) const {
  const double gameSeconds = options_.hours * 3600.0;
  // A run under a minute has no rows, so the figures printed below are those of a default
  // MinuteRow.
  const MinuteRow last = rows_.empty() ? MinuteRow{} : rows_.back();
  std::printf("played        %.2f game hours (%s, seed %llu)\n", options_.hours,
              hooks_.startBot ? "automatic player on a new game" : "a new game left to itself",
              static_cast<unsigned long long>(options_.seed));
  std::printf("wall time     %.1f s, %.0fx real time\n", wallSeconds, wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0);
  std::printf("peak memory   %.1f MB\n", static_cast<double>(PeakResidentKb()) / 1024.0);
  std::printf("level reached %d, money %.0f, %lld meals; %d tables, %d waiters, %d stations\n", last.level,
              last.money, static_cast<long long>(last.meals), last.tables, last.waiters, last.stations);
  std::printf("%s\n", boundedNote.c_str());
  std::printf("csv           %s\n", (options_.out / "soak.csv").c_str());
  std::printf("plot          %s\n", (options_.out / "soak.png").c_str());
}

}  // namespace soak
