#pragma once
// SoakRun: the game played headless for hours on a fresh save, at fixed 1/60 s
// frames, with the invariants checked every game second. Play comes from the
// hooks' automatic player (bot::WithBot); hooks without one leave the new game to
// itself. A broken rule's dump has the hooks' part, the player's report with it.
//
// It writes soak.csv (one MinuteRow a game minute) and soak.png (its plot) into
// the output folder. On the first broken rule it stops: the line on stderr, the
// state dump as violation.json, exit code 1. At the end it checks that the world's
// counts stayed within bounds once the shop stopped growing (see Settled).
#include "soak/MinuteRow.h"

#include "platform/app/App.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soak {

struct SoakOptions {
  double hours = 1.0;            // game hours to play, (0, kMostHours]
  std::filesystem::path out;     // folder for the CSV, the plot and a violation's dump; must exist
  uint64_t seed = 1;
};

class SoakRun {
 public:
  static constexpr double kMostHours = 1000.0;
  static constexpr int kFramesPerSecond = 60;   // headless frames of 1/60 s
  static constexpr int kReferenceMinute = 60;   // counts are compared with those from an hour in ...
  static constexpr int kWindow = 10;            // ... averaged over this many minutes, against the last ones

  SoakRun(SoakOptions options, platform::GameHooks hooks);

  // Plays to the end or to the first broken rule; the program's exit code.
  int Run();

  // Where the counts of `rows` are compared from: the first minute at or after
  // kReferenceMinute (half the run, for a shorter one) from which the shop's size
  // no longer changed; -1 when it grew until the end (the comparison is skipped).
  static int Settled(const std::vector<MinuteRow>& rows);
  // The bounded check over the rows of a whole run: one line when a count moved too
  // far, "" when none did or when the shop never settled (`note` says which).
  static std::string BoundedOver(const std::vector<MinuteRow>& rows, std::string* note);

  const std::vector<MinuteRow>& rows() const { return rows_; }

 private:
  // The broken rule on stderr and the state dump beside the CSV.
  void Fail(platform::World& world, const std::string& line);
  void Report(double wallSeconds, const std::string& boundedNote) const;

  SoakOptions options_;
  platform::GameHooks hooks_;
  std::vector<MinuteRow> rows_;
};

}  // namespace soak
