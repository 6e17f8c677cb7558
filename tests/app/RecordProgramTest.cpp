// --record: a window run written as a script that a headless run replays to the very
// same state dump, on the copy of the save kept beside it; and the mistakes around it,
// each one line and a non-zero exit with the save untouched.
#include "app/ProgramFixture.h"

#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace program_test;
namespace fs = std::filesystem;
using nlohmann::json;

// Mesa keeps allocations of its own in a window run (see ProgramTest).
const std::vector<std::string> kWindowEnv = {"ASAN_OPTIONS=detect_leaks=0"};

// A few seconds of a new game: a cake made and sent, the line-up dragged, the view
// switched, the cake picked up at the counter, the dining room dragged, a key.
constexpr const char* kPlay =
    "1.0  tap Kitchen/Plates/Plate0\n"
    "1.5  tap Kitchen/Stations/Station0\n"
    "3.0  drag Kitchen/Table -150 0 0.5\n"
    "10.5 tap Kitchen/Stations/Station0\n"
    "12.0 tap-ui UI/ViewButton\n"
    "13.0 tap Dining/Counter/Slot0\n"
    "14.0 drag-screen 400 500 -250 0 0.4\n"
    "14.5 key Space\n";

class RecordProgramTest : public ProgramFixture {
 protected:
  // The values a save holds, read as the game reads them.
  std::vector<platform::Store::Entry> Values(const fs::path& path) {
    std::string error;
    auto store = platform::Store::Open(path, &error);
    EXPECT_TRUE(store) << error;
    return store ? store->Entries() : std::vector<platform::Store::Entry>{};
  }
  void Seed(const fs::path& path) {
    std::string error;
    auto store = platform::Store::Open(path, &error);
    ASSERT_TRUE(store) << error;
    store->SetFloat("PlayerMoney", 77.5f);
    store->SetInt("CurrLevel", 3);
  }
  bool Same(const std::vector<platform::Store::Entry>& a, const std::vector<platform::Store::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].key != b[i].key || a[i].is_float != b[i].is_float || a[i].int_value != b[i].int_value ||
          a[i].float_value != b[i].float_value)
        return false;
    return true;
  }
};

TEST_F(RecordProgramTest, AWindowRunReplaysHeadlessToTheSameDump) {
  const fs::path play = dir / "play.txt", rec = dir / "rec.txt", copy = dir / "rec.txt.save.db";
  const fs::path windowDump = dir / "window.json", replayDump = dir / "replay.json";
  WriteFile(play, kPlay);
  Result window = Run({"--save", save.string(), "--seed", "5", "--seconds", "16", "--script", play.string(),
                       "--record", rec.string(), "--dump-state", windowDump.string()},
                      kWindowEnv);
  ASSERT_EQ(window.code, 0) << window.err;
  const std::string recording = ReadFile(rec);
  EXPECT_NE(recording.find("--headless --save " + copy.string() + " --seed 5 --script " + rec.string()),
            std::string::npos)
      << "the header names the replay";
  EXPECT_NE(recording.find("\n0 recorded seed=5 scene=game "), std::string::npos);
  EXPECT_NE(recording.find("\n0.0000 frame "), std::string::npos);
  EXPECT_NE(recording.find(" pointer-move "), std::string::npos);
  EXPECT_NE(recording.find(" network "), std::string::npos) << "the window run's checker answers";
  const json played = json::parse(ReadFile(windowDump));
  EXPECT_GE(played.at("presses").get<int>(), 6) << "the play reached the game";
  EXPECT_GT(played.at("stats").at("cakes_started").get<int>(), 0) << played.at("stats");

  // Replayed on a copy of the kept copy, so the kept one can be replayed again.
  const fs::path replaySave = dir / "replay.db";
  fs::copy_file(copy, replaySave);
  Result replay = Run({"--headless", "--save", replaySave.string(), "--seed", "5", "--script", rec.string(),
                       "--dump-state", replayDump.string()});
  ASSERT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(ReadFile(replayDump), ReadFile(windowDump)) << "byte for byte";

  // The played copy is not where the recording began; a seed of its own is another game.
  const auto playedValues = Values(replaySave);
  Result again = Run({"--headless", "--save", replaySave.string(), "--seed", "5", "--script", rec.string()});
  EXPECT_EQ(again.code, kBadUsage);
  ExpectOneLine(again.err);
  EXPECT_NE(again.err.find("is not the one this was recorded on"), std::string::npos) << again.err;
  EXPECT_TRUE(Same(Values(replaySave), playedValues)) << "a refused replay writes nothing";
  Result reseeded = Run({"--headless", "--save", copy.string(), "--seed", "6", "--script", rec.string()});
  EXPECT_EQ(reseeded.code, kBadUsage);
  ExpectOneLine(reseeded.err);
  EXPECT_NE(reseeded.err.find("recorded with --seed 5; replay with the same (this run has --seed 6)"),
            std::string::npos)
      << reseeded.err;
}

// The bot plays a new game in the window long enough to do a bit of everything: the
// tutorial, cakes started and sent, both rooms, money picked up. Its input is in the
// recording, so the replay runs without it and reaches the same state. The bot's own
// report (what it did and why, kept in the bot, not in the game) is the one part of
// the window's dump that a run without the bot cannot write; everything else must
// match byte for byte.
TEST_F(RecordProgramTest, ARunPlayedByTheBotReplaysWithoutItToTheSameDump) {
  const fs::path rec = dir / "bot.txt", copy = dir / "bot.txt.save.db", replaySave = dir / "replay.db";
  const fs::path windowDump = dir / "window.json", replayDump = dir / "replay.json";
  Result window = Run({"--save", save.string(), "--seed", "9", "--seconds", "100", "--bot", "--record", rec.string(),
                       "--dump-state", windowDump.string()},
                      kWindowEnv);
  ASSERT_EQ(window.code, 0) << window.err;
  EXPECT_NE(ReadFile(rec).find("\n0 recorded seed=9 scene=game view=- debug=0 bot=1 "), std::string::npos);
  json played = json::parse(ReadFile(windowDump));
  const json counts = played.at("bot").at("counts");
  for (const char* kind : {"follow_hint", "start_cake", "send_cake", "switch_view", "collect_money"})
    EXPECT_GE(counts.value(kind, 0), 1) << kind << " in " << counts;
  // Every press was the bot's; an action it chose in the last frame may not have pressed yet.
  const int presses = played.at("presses").get<int>(), actions = played.at("bot").at("actions").get<int>();
  EXPECT_LE(presses, actions) << "every press was the bot's";
  EXPECT_GE(presses, actions - 1) << "every action of the bot pressed";
  EXPECT_GE(played.at("stats").at("money_collected").get<int>(), 1) << played.at("stats");

  fs::copy_file(copy, replaySave);
  Result replay = Run({"--headless", "--save", replaySave.string(), "--seed", "9", "--script", rec.string(),
                       "--dump-state", replayDump.string()});
  ASSERT_EQ(replay.code, 0) << replay.err;
  const std::string replayed = ReadFile(replayDump);
  EXPECT_FALSE(json::parse(replayed).contains("bot")) << "the replay ran without the bot";
  // Written as the game writes its dumps.
  played.erase("bot");
  EXPECT_EQ(replayed, played.dump(2) + "\n") << "byte for byte";
}

struct Mistake {
  const char* name;
  std::vector<std::string> args;  // "{dir}" and "{save}" are replaced
  const char* says;
};

void PrintTo(const Mistake& m, std::ostream* os) { *os << m.name; }

class RecordMistakeTest : public RecordProgramTest, public testing::WithParamInterface<Mistake> {};

TEST_P(RecordMistakeTest, PrintsOneLineExitsTwoAndLeavesTheSaveAlone) {
  WriteFile(dir / "play.txt", "1 tap Kitchen/Plates/Plate0\n");
  Seed(save);
  const auto before = Values(save);
  std::vector<std::string> args;
  for (std::string a : GetParam().args) {
    for (auto [from, to] : {std::pair<std::string, std::string>("{dir}", dir.string()), {"{save}", save.string()}})
      if (auto at = a.find(from); at != std::string::npos) a.replace(at, from.size(), to);
    args.push_back(a);
  }
  Result r = Run(args, kWindowEnv);
  EXPECT_EQ(r.code, kBadUsage);
  ExpectOneLine(r.err);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_TRUE(Same(Values(save), before));
}

const Mistake kMistakes[] = {
    {"TheRecordingIsTheSave", {"--save", "{save}", "--seconds", "1", "--record", "{save}"}, "is the save"},
    {"TheRecordingIsTheSavesLog", {"--save", "{save}", "--seconds", "1", "--record", "{save}-wal"}, "is the save"},
    {"TheCopyWouldBeTheSave",
     {"--save", "{dir}/r.txt.save.db", "--seconds", "1", "--record", "{dir}/r.txt"},
     "--record's save copy: "},
    {"NoSuchFolder", {"--save", "{save}", "--seconds", "1", "--record", "{dir}/none/r.txt"}, "does not exist"},
    {"Unwritable", {"--save", "{save}", "--seconds", "1", "--record", "/proc/r.txt"}, "cannot write /proc/r.txt"},
    {"OverTheScript",
     {"--save", "{save}", "--seconds", "1", "--script", "{dir}/play.txt", "--record", "{dir}/play.txt"},
     "it would overwrite the --script file"},
    {"Headless", {"--headless", "--save", "{save}", "--seconds", "1", "--record", "{dir}/r.txt"},
     "--record records a window run"},
};

std::string MistakeName(const testing::TestParamInfo<Mistake>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Program, RecordMistakeTest, testing::ValuesIn(kMistakes), MistakeName);

// A second copy of the game cannot record over the first's save or into its recording.
TEST_F(RecordProgramTest, ASecondCopyIsRefusedAndTheFirstRecordsOn) {
  Seed(save);
  const fs::path rec = dir / "rec.txt", other = dir / "other.db", otherRec = dir / "other.txt";
  int firstRun;
  pid_t first = Spawn({"--save", save.string(), "--seconds", "100000", "--record", rec.string()}, &firstRun,
                      kWindowEnv);
  ASSERT_GT(first, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const std::string firstFrame = "\n0.0000 frame ";  // written once the second frame begins
  while (ReadFile(rec).find(firstFrame) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_NE(ReadFile(rec).find(firstFrame), std::string::npos) << "the first copy did not start";

  Result sameSave = Run({"--save", save.string(), "--seconds", "1", "--record", otherRec.string()}, kWindowEnv);
  EXPECT_EQ(sameSave.code, kCannotRun);
  ExpectOneLine(sameSave.err);
  EXPECT_NE(sameSave.err.find("in use"), std::string::npos) << sameSave.err;
  EXPECT_FALSE(fs::exists(otherRec));

  Result sameRecording = Run({"--save", other.string(), "--seconds", "1", "--record", rec.string()}, kWindowEnv);
  EXPECT_EQ(sameRecording.code, kCannotRun);
  ExpectOneLine(sameRecording.err);
  EXPECT_NE(sameRecording.err.find("another copy of the game is recording into"), std::string::npos)
      << sameRecording.err;

  // Closed as a player closes it: the recording ends whole, header first.
  ::kill(first, SIGTERM);
  Result firstResult = Wait(first, firstRun);
  EXPECT_EQ(firstResult.code, 0) << firstResult.err;
  EXPECT_TRUE(ReadFile(rec).starts_with("# cakeshop: a recorded window run"));
  EXPECT_EQ(Values(dir / "rec.txt.save.db").size(), 2u) << "the copy holds the save it started from";
}

}  // namespace
