// The soak itself: a few game minutes of the real game played with the invariants
// checked every second; its log, its plot, and where it compares the counts from.
#include "soak/SoakRun.h"

#include "soak/Plot.h"

#include "bot/BotHooks.h"
#include "content/Content.h"
#include "game/GameStats.h"
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace soak {
namespace {

namespace fs = std::filesystem;

// Cuts at each comma with no notion of quotes: "a,,b" gives three cells, the middle one empty, but
// a trailing comma adds no cell and an empty line gives none.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

class SoakRunTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folder. Tests
  // within one process share the name, so the folder is emptied before use as well as after.
  SoakRunTest() : out(fs::temp_directory_path() / ("soak-test-" + std::to_string(::getpid()))) {
    fs::remove_all(out);
    fs::create_directories(out);
  }
  ~SoakRunTest() override { fs::remove_all(out); }
  fs::path out;
};

TEST_F(SoakRunTest, AFewMinutesPlayWithEveryRuleKeptAndLogEachMinute) {
  // 3.0 / 60.0 hours is three game minutes, hence the three rows expected below. The run and the
  // bot both get the fixed seed 1.
  SoakRun run({.hours = 3.0 / 60.0, .out = out, .seed = 1}, bot::WithBot(content::Hooks(), 1));
  ASSERT_EQ(run.Run(), 0) << "a rule broke; the dump is in " << out / "violation.json";
  EXPECT_FALSE(fs::exists(out / "violation.json"));

  // The header is taken off first, so that the loop further down reads only minute rows from the
  // same stream.
  std::ifstream csv(out / "soak.csv");
  std::string header;
  ASSERT_TRUE(std::getline(csv, header));
  const std::vector<std::string> columns = Split(header);
  // Names and order must both match: a column added, dropped or moved in the log has to be changed
  // here too.
  EXPECT_EQ(columns, (std::vector<std::string>{"minute", "money", "level", "tables", "waiters", "stations", "plates",
                                               "meals", "objects", "components", "routines", "tweens",
                                               "pooled_in_use", "icing_pool", "money_pool", "sound_pool",
                                               "resident_kb", "objects_in_play", "components_in_play",
                                               "icing_in_use", "money_in_use", "sound_in_use"}));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(csv, line);) rows.push_back(Split(line));
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Split drops an empty last cell, so a row that ends in a comma comes out one cell short and
    // fails here.
    ASSERT_EQ(rows[i].size(), columns.size());
    EXPECT_EQ(rows[i][0], std::to_string(i + 1));
  }
  // A new game was played by the automatic player: cakes eaten, money picked up and
  // spent on the shop.
  const MinuteRow& last = run.rows().back();
  EXPECT_GT(last.meals, 0);
  EXPECT_GT(last.money, 0);
  EXPECT_GE(last.tables, 2);
  EXPECT_GE(last.waiters, 1);
  EXPECT_GT(last.counts.objects, 0u);
  // The pools, filled at the start, hold idle objects that are not in play.
  EXPECT_GT(last.counts.idleObjects, 0u);
  EXPECT_EQ(last.counts.objectsInPlay() + last.counts.idleObjects, last.counts.objects);
  EXPECT_GT(last.residentKb, 0);

  std::string error;
  const auto picture = platform::PngFile::Read((out / "soak.png").string(), &error);
  ASSERT_TRUE(picture.has_value()) << error;
  EXPECT_EQ(picture->width, Plot::kWidth);
  EXPECT_EQ(picture->height, Plot::kHeight);
}

// A coin gone missing before the first second: the run stops there, with the state
// dump of that moment beside the log, the player's report in it.
TEST_F(SoakRunTest, TheFirstBrokenRuleStopsTheRunWithItsStateDump) {
  platform::GameHooks hooks = content::Hooks();
  // The real scene is built first, then one coin is counted as dropped without any coin lying on a
  // table: 1 dropped against 0 + 0. The hook is replaced before WithBot takes the hooks, so the
  // bot plays in the scene already broken.
  hooks.buildScene = [](platform::World& world) {
    content::BuildScene(world);
    GameStats::Of(world).money_dropped = 1;
  };
  hooks = bot::WithBot(std::move(hooks), 1);
  // One game minute is asked for, but the break is found at 1.00 s, long before the first minute
  // row is due.
  SoakRun run({.hours = 1.0 / 60.0, .out = out, .seed = 1}, hooks);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run.Run(), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("invariant broken at 1.00 s: money: 1 dropped but 0 collected + 0 lying on tables = 0"),
            std::string::npos)
      << said;
  // A missing or malformed dump makes parse throw, and at() throws on an absent key; either one
  // fails the test.
  const nlohmann::json dump = nlohmann::json::parse(std::ifstream(out / "violation.json"));
  EXPECT_NEAR(dump.at("time").get<double>(), 1.0, 1e-3);
  EXPECT_EQ(dump.at("stats").at("money_dropped"), 1);
  ASSERT_TRUE(dump.contains("bot"));
  EXPECT_TRUE(dump.at("bot").contains("recent"));
  EXPECT_TRUE(run.rows().empty()) << "stopped before its first minute";
}

TEST(PlotTest, EvenAnEmptyLogDrawsAGridOfTheRightSize) {
  const platform::TexturePixels picture = Plot::Draw({});
  EXPECT_TRUE(picture.valid());
  EXPECT_EQ(picture.width, Plot::kWidth);
  EXPECT_EQ(picture.height, Plot::kHeight);
}

TEST(PlotTest, AnUnwritablePathIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(Plot::Write("/nonexistent-folder/soak.png", {}, &error));
  EXPECT_FALSE(error.empty());
}

// Rows whose shop size is given per minute: tables only, the rest alike.
std::vector<MinuteRow> Rows(const std::vector<int>& tables) {
  std::vector<MinuteRow> rows;
  for (size_t i = 0; i < tables.size(); ++i) {
    MinuteRow row;
    // Minutes count from 1, so tables[i] is the shop's size at minute i + 1.
    row.minute = static_cast<int>(i + 1);
    row.tables = tables[i];
    rows.push_back(row);
  }
  return rows;
}

TEST(SoakSettledTest, TheReferenceIsAnHourInOnceTheShopHasStoppedGrowing) {
  struct Case {
    const char* what;
    std::vector<MinuteRow> rows;
    // A minute number, or -1 when the rows offer no settled point to compare from.
    int settled;
  };
  std::vector<int> grewTill90(180, 12);
  // Indices 0 to 89 climb from 1 table to 9, and index 90 still holds 12. That last jump is
  // therefore at minute 91, later than the hour mark, and moves the reference there.
  for (int m = 0; m < 90; ++m) grewTill90[static_cast<size_t>(m)] = 1 + m / 10;
  // Only index 119, minute 120, differs: no minutes are left after the change to compare with.
  std::vector<int> grewTillEnd(120, 1);
  grewTillEnd.back() = 2;
  const Case cases[] = {
      {"no rows", {}, -1},
      {"steady for three hours: an hour in", Rows(std::vector<int>(180, 12)), 60},
      {"steady for an hour: half-way", Rows(std::vector<int>(60, 12)), 30},
      {"the last table bought at minute 91", Rows(grewTill90), 91},
      {"a table bought in the last minute", Rows(grewTillEnd), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SoakRun::Settled(c.rows), c.settled);
  }
}

TEST(SoakSettledTest, ALeakAfterTheShopSettledIsNamedAndAStillGrowingShopIsOnlyNoted) {
  std::vector<MinuteRow> rows = Rows(std::vector<int>(120, 12));
  for (MinuteRow& row : rows) {
    // Minutes 60-69 hold 6200 to 6380 objects, minutes 111-120 hold 7220 to 7400. Even the closest
    // pair, 7220 against 6380, is 13 % up, past the tenth allowed.
    row.counts.objects = 5000 + static_cast<size_t>(row.minute) * 20;  // twenty objects a minute never freed
    // Swings between 40 and 42, within a tenth of 40, so routines must not be what is named.
    row.counts.routines = 40 + static_cast<size_t>(row.minute % 3);    // comes and goes
  }
  std::string note;
  EXPECT_NE(SoakRun::BoundedOver(rows, &note).find("objects in play: "), std::string::npos);
  EXPECT_NE(note.find("minutes 60-69 against the last 10"), std::string::npos) << note;

  // With objects level and routines still swinging, nothing may be reported.
  for (MinuteRow& row : rows) row.counts.objects = 5000;
  EXPECT_EQ(SoakRun::BoundedOver(rows, &note), "");

  // Falling from 12 tables to 1 in the last minute also counts as a change of size. The result
  // stays empty, as an unsettled shop is no broken rule, and only the note tells why.
  rows.back().tables = 1;
  EXPECT_EQ(SoakRun::BoundedOver(rows, &note), "");
  EXPECT_NE(note.find("still growing"), std::string::npos) << note;
}

// The soak program refuses what it cannot run, in one line and with code 2.
TEST(SoakProgramTest, BadArgumentsGiveOneLineAndCodeTwo) {
  const std::string binary = CAKESHOP_SOAK_BINARY;
  const fs::path log = fs::temp_directory_path() / ("soak-args-" + std::to_string(::getpid()));
  // Too few arguments, hours that are no number or out of range, a missing folder, then bad
  // options. "nan" has a case of its own because it compares false with every bound, so a plain
  // "too small or too large" test would let it pass.
  const char* cases[] = {"", "1", "abc /tmp", "0 /tmp", "-1 /tmp", "nan /tmp", "1001 /tmp", "1 /nonexistent-folder",
                         "1 /tmp --seed", "1 /tmp --seed x", "1 /tmp --fast", "1 /tmp extra"};
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    // The arguments go in unquoted for the shell to split into words. 2> empties the log each
    // time, so the line read back belongs to this case.
    const std::string command = binary + " " + args + " 2>" + log.string();
    const int status = std::system(command.c_str());
    // system() returns a wait status, and the exit code in it means something only after a normal
    // exit. A shell that cannot find the program gives 127, which is not mistaken for the
    // refusal's 2.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(log);
    std::string first;
    std::getline(in, first);
    // rfind from position 0 can match only at the very start, so this asks whether the line begins
    // with the program's name.
    EXPECT_EQ(first.rfind("cakeshop-soak: ", 0), 0u) << first;
  }
  fs::remove(log);
}

}  // namespace
}  // namespace soak
