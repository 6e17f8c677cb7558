// The cakeshop program as a player or a script runs it: headless runs that repeat
// byte for byte, state dumps, the save and its lock, and one line for each mistake.
// Every run gets its own folder and --save file: the player's real save is never near.
#include "app/ProgramFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace {

using namespace program_test;
namespace fs = std::filesystem;
using nlohmann::json;

class ProgramTest : public ProgramFixture {};

TEST_F(ProgramTest, HeadlessRunsRepeatByteForByte) {
  const fs::path script = dir / "play.txt";
  // Taps on two boxes, the on-screen button, a drag that starts on the third box,
  // a key (no --debug: it must do nothing), and a dump in the middle.
  WriteFile(script,
            "# a short play\n"
            "0.5  tap Demo/Boxes/Box0\n"
            "1.0  tap Demo/Boxes/Box2\n"
            "1.5  tap Demo/Boxes/Box0   # again\n"
            "2.0  tap-ui UI/Button\n"
            "2.5  drag Demo/Boxes/Box1 -120 40 0.5\n"
            "3.5  key E\n"
            "4.0  dump " + (dir / "mid.json").string() + "\n"
            "5.0  tap-screen 20 20\n");
  std::vector<std::string> dumps, mids;
  for (int i = 0; i < 2; ++i) {
    const fs::path dump = dir / ("end-" + std::to_string(i) + ".json");
    fs::remove(dir / "mid.json");
    Result r = Headless({"--demo", "--seed", "7", "--script", script.string(), "--dump-state", dump.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "") << "a headless run says nothing on stderr";
    EXPECT_EQ(r.out, "");
    dumps.push_back(ReadFile(dump));
    mids.push_back(ReadFile(dir / "mid.json"));
  }
  Result toStdout = Headless({"--demo", "--seed", "7", "--script", script.string(), "--dump-state", "-"});
  EXPECT_EQ(toStdout.code, 0) << toStdout.err;
  ASSERT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_EQ(mids[0], mids[1]);
  EXPECT_EQ(toStdout.out, dumps[0]) << "'-' writes the same dump to stdout";

  const json end = json::parse(dumps[0]);
  EXPECT_NEAR(end.at("time").get<double>(), 30.0, 1e-3);
  EXPECT_EQ(end.at("frame"), 1800) << "1/60 s frames";
  EXPECT_TRUE(end.at("view").is_string());
  EXPECT_TRUE(end.at("saved").is_object());
  const json& stats = end.at("stats");
  EXPECT_EQ(stats.size(), 15u);
  for (const char* total : {"cakes_started", "cakes_sent", "cakes_displayed", "cakes_on_counter", "served_by_waiter",
                            "served_by_hand", "hand_landed", "meals", "money_dropped", "money_collected", "money_paid", "level_ups", "purchases",
                            "customers_spawned", "customers_left"}) {
    ASSERT_TRUE(stats.contains(total)) << total;
    EXPECT_TRUE(stats.at(total).is_number_integer()) << total;
  }
  ASSERT_TRUE(end.at("objects").is_array());
  ASSERT_FALSE(end.at("objects").empty());
  for (const json& o : end.at("objects")) {
    EXPECT_TRUE(o.at("path").is_string());
    EXPECT_TRUE(o.at("active").is_boolean());
    EXPECT_TRUE(o.at("components").is_object());
  }
  EXPECT_EQ(Taps(end, "Demo/Boxes/Box0"), 2);
  EXPECT_EQ(Taps(end, "Demo/Boxes/Box1"), 1) << "a drag begins with a press on its object";
  EXPECT_EQ(Taps(end, "Demo/Boxes/Box2"), 1);
  auto button = Object(end, "UI/Button");
  ASSERT_TRUE(button) << "the demo button shows its clicks";
  EXPECT_EQ(button->at("components").at("DemoCounter").at("clicks"), 1);
  EXPECT_EQ(end.at("presses"), 6) << "five taps and a drag, the sky included";

  const json mid = json::parse(mids[0]);
  EXPECT_NEAR(mid.at("time").get<double>(), 4.0, 1e-3);
  EXPECT_EQ(mid.at("frame"), 240);
  EXPECT_EQ(mid.at("presses"), 5);
  EXPECT_TRUE(mid.contains("stats") && mid.contains("view")) << "a mid-run dump has the game's part too";
}

TEST_F(ProgramTest, ScriptedPressesTakeTurnsOnTheOnePointer) {
  const fs::path script = dir / "crowd.txt";
  const fs::path at1 = dir / "at1.json";
  // Three presses due in one frame, and a tap due while a drag is still held: each
  // waits for the pointer, in file order, and the dump after them waits too.
  WriteFile(script,
            "0.5 tap Demo/Boxes/Box0\n"
            "0.5 tap Demo/Boxes/Box2\n"
            "0.5 tap-ui UI/Button\n"
            "1.0 drag Demo/Boxes/Box1 100 0 0.5\n"
            "1.2 tap Demo/Boxes/Box0\n"
            "1.2 dump " + at1.string() + "\n");
  const fs::path end = dir / "end.json";
  Result r = Headless({"--demo", "--script", script.string(), "--dump-state", end.string()}, "3");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const json dump = json::parse(ReadFile(end));
  EXPECT_EQ(Taps(dump, "Demo/Boxes/Box0"), 2);
  EXPECT_EQ(Taps(dump, "Demo/Boxes/Box1"), 1);
  EXPECT_EQ(Taps(dump, "Demo/Boxes/Box2"), 1);
  EXPECT_EQ(Object(dump, "UI/Button")->at("components").at("DemoCounter").at("clicks"), 1);
  EXPECT_EQ(dump.at("presses"), 5);
  const json mid = json::parse(ReadFile(at1));
  EXPECT_GE(mid.at("time").get<double>(), 1.5) << "the tap, and the dump after it, waited for the drag";
}

// A drag that starts on a bare spot of the screen: the dining room's camera follows the
// finger down the screen, in steps of more than 20 pixels.
TEST_F(ProgramTest, ADragOnTheScreenSlidesTheDiningCamera) {
  const fs::path script = dir / "slide.txt";
  const fs::path end = dir / "end.json";
  // It ends above the view button: a pointer over a control moves no camera.
  WriteFile(script, "0.5 tap-ui UI/ViewButton\n1.0 drag-screen 270 150 0 600 0.5\n");
  Result r = Headless({"--script", script.string(), "--dump-state", end.string()}, "2");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const json slide = Object(json::parse(ReadFile(end)), "Dining/Camera")->at("components").at("CameraControl");
  const float distance = slide.at("Distance").get<float>();
  EXPECT_GT(distance, 600.0f - 21.0f);
  EXPECT_LE(distance, 600.0f);
  EXPECT_NEAR(slide.at("z").get<float>() - slide.at("Beginpos")[2].get<float>(), distance / 1000.0f * 32.0f, 1e-3f);
}

// One mistake on the command line or in a script. In `args` and in the scripts,
// {dir} is the test's folder and {save} its save.
struct Mistake {
  const char* name;  // the test's name: letters, digits and '_'
  std::vector<std::string> args;
  std::string says;  // a part of the line
};

void PrintTo(const Mistake& m, std::ostream* os) { *os << m.name; }

std::string Fill(std::string text, const fs::path& dir, const fs::path& save) {
  for (const auto& [what, with] : {std::pair<std::string, std::string>{"{dir}", dir.string()}, {"{save}", save.string()}})
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
      text.replace(at, what.size(), with);
  return text;
}

// Scripts the mistakes point at, by file name.
const std::pair<const char*, const char*> kMistakeScripts[] = {
    {"bad.txt", "# fine so far\n0.5 tap Demo/Boxes/Box0\n\n1 wiggle Demo/Boxes/Box0\n"},
    {"badkey.txt", "0.5 key E\n0.7 key NoSuchKey\n"},
    {"baddump.txt", "0.5 dump {dir}/no/such/folder/d.json\n"},
    {"dumpsave.txt", "0.5 dump {save}\n"},
    {"dumpwal.txt", "0.5 dump {save}-wal\n"},
    {"offscreen.txt", "0.5 tap-screen 875 650\n"},
    {"above.txt", "0.5 tap-screen 20 -1\n"},
    {"fardrag.txt", "0.5 drag Demo/Boxes/Box0 -1500 0 0.5\n"},
    {"dragfrom.txt", "0.5 drag-screen 270 961 0 -100 0.5\n"},
    {"dragoff.txt", "0.5 drag-screen 270 480 300 0 0.5\n"},
    {"controlverb.txt", "0.5 wig\x01gle\n"},
};

// A run that must not start: one line, exit 2, and the save as it was, even with --reset.
class MistakeTest : public ProgramFixture, public testing::WithParamInterface<Mistake> {
 protected:
  void SetUp() override {
    Result first = Headless({"--debug", "--set", "PlayerMoney=500"}, "1");
    ASSERT_EQ(first.code, 0) << first.err;
    before = ReadFile(save);
    ASSERT_FALSE(before.empty());
    for (const auto& [name, text] : kMistakeScripts) WriteFile(dir / name, Fill(text, dir, save));
    // Other names for the save: a link, a hard link, and a link to a companion not made yet.
    fs::create_symlink(save, dir / "link.json");
    fs::create_hard_link(save, dir / "hard.json");
    fs::create_symlink(save.string() + "-shm", dir / "later.json");
    fs::create_directory(dir / "sub");
  }
  std::string before;
};

TEST_P(MistakeTest, MistakesPrintOneLineExitTwoAndLeaveTheSaveAlone) {
  const Mistake& m = GetParam();
  std::vector<std::string> args{"--headless", "--seconds", "1", "--save", save.string(), "--reset"};
  for (const std::string& a : m.args) args.push_back(Fill(a, dir, save));
  Result r = Run(args);
  EXPECT_EQ(r.code, kBadUsage);
  ExpectOneLine(r.err);
  EXPECT_NE(r.err.find(Fill(m.says, dir, save)), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 1000u) << "the input is shortened";
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(ReadFile(save) == before) << "the save changed";
  EXPECT_FALSE(fs::exists(dir / "no")) << "no folder is made for a refused path";
  EXPECT_EQ(Saved().at("PlayerMoney"), 500.0);
}

const std::string kLongOption = "--" + std::string(100000, 'x');

const Mistake kMistakes[] = {
    {"UnknownOption", {"--frobnicate"}, "'--frobnicate'"},
    {"MissingScript", {"--script", "{dir}/missing.txt"}, "missing.txt"},
    {"MalformedScript", {"--script", "{dir}/bad.txt"}, "{dir}/bad.txt:4: unknown verb 'wiggle'"},
    {"UnknownKeyInAScript", {"--script", "{dir}/badkey.txt"}, "{dir}/badkey.txt:2: unknown key 'NoSuchKey'"},
    {"ScriptDumpInAMissingFolder", {"--script", "{dir}/baddump.txt"}, "baddump.txt:1: dump: cannot write"},
    {"DumpInAMissingFolder", {"--dump-state", "{dir}/no/d.json"}, "the folder {dir}/no does not exist"},
    {"DumpPathIsAFolder", {"--dump-state", "{dir}"}, "it is a folder"},
    {"DumpWhereNoFileCanBeMade", {"--dump-state", "/proc/x.json"}, "--dump-state: cannot write /proc/x.json"},
    {"ScreenshotInAMissingFolder", {"--screenshot", "{dir}/no/shot.png"}, "--screenshot: cannot write"},
    {"SaveInAMissingFolder", {"--save", "{dir}/no/s.db"}, "the folder {dir}/no does not exist"},
    // An option where a value belongs is a forgotten value, not a file of that name.
    {"SaveNamedLikeAnOption", {"--save", "--reset"}, "not the option '--reset' (a file named so is written ./--reset)"},
    {"DumpNamedLikeAnOption", {"--dump-state", "--reset"}, "--dump-state needs a file name, not the option"},
    {"ScriptNamedLikeAnOption", {"--script", "-h"}, "not the option '-h'"},
    {"SecondsGivenAnOption", {"--seconds", "--debug"}, "--seconds needs a number"},
    // No output may write over the save, under any of its names.
    {"DumpOverTheSave", {"--dump-state", "{save}"}, "is the save or one of its files"},
    {"DumpOverTheSaveByAnotherPath", {"--dump-state", "{dir}/sub/.././save.db"}, "is the save"},
    {"DumpOverTheSaveThroughALink", {"--dump-state", "{dir}/link.json"}, "is the save"},
    {"DumpOverTheSaveThroughAHardLink", {"--dump-state", "{dir}/hard.json"}, "is the save"},
    {"DumpOverACompanionNotMadeYet", {"--dump-state", "{dir}/later.json"}, "is the save"},
    {"DumpOverTheWriteAheadLog", {"--dump-state", "{save}-wal"}, "is the save"},
    {"DumpOverTheJournal", {"--dump-state", "{save}-journal"}, "is the save"},
    {"ScreenshotOverTheSave", {"--screenshot", "{save}-shm"}, "--screenshot: {save}-shm is the save"},
    {"ScriptDumpOverTheSave", {"--script", "{dir}/dumpsave.txt"}, "dumpsave.txt:1: dump: {save} is the save"},
    {"ScriptDumpOverTheLog", {"--script", "{dir}/dumpwal.txt"}, "dumpwal.txt:1: dump: {save}-wal is the save"},
    // Script points are on the 540 x 960 screen, or the script is refused as it is read.
    {"TapOffTheScreen", {"--script", "{dir}/offscreen.txt"}, "offscreen.txt:1: tap-screen 875 650 is off the 540 x 960 screen"},
    {"TapAboveTheScreen", {"--script", "{dir}/above.txt"}, "above.txt:1: tap-screen 20 -1 is off"},
    {"DragFartherThanTheScreen", {"--script", "{dir}/fardrag.txt"}, "fardrag.txt:1: drag by -1500 0 leaves the 540 x 960 screen"},
    {"DragFromOffTheScreen", {"--script", "{dir}/dragfrom.txt"}, "dragfrom.txt:1: drag-screen from 270 961 is off the 540 x 960 screen"},
    {"DragOffTheScreen", {"--script", "{dir}/dragoff.txt"}, "dragoff.txt:1: drag-screen by 300 0 leaves the 540 x 960 screen"},
    {"BadSetValue", {"--debug", "--set", "PlayerMoney=lots"}, "'lots' is not a number"},
    {"FractionForAWholeNumberKey", {"--debug", "--set", "CurrLevel=16.5"}, "'16.5' is not a whole number"},
    {"SetKeyWithASpace", {"--debug", "--set", "Player Money=1"}, "Player Money"},
    {"SetKeyTheGameNeverReads", {"--debug", "--set", "Money=5"}, "reads no key 'Money'; it reads PlayerMoney, Progress"},
    {"SetStationPastTheLast", {"--debug", "--set", "CakePlate8=1"}, "CakePlate0..CakePlate7"},
    {"SetTablePastTheLast", {"--debug", "--set", "Table11=1"}, "Table0..Table10"},
    {"SetASettingOutOfRange", {"--debug", "--set", "MusicVolume=101"}, "--set MusicVolume: 101 is out of range (0..100)"},
    {"SetASwitchOutOfRange", {"--debug", "--set", "Vibration=-1"}, "--set Vibration: -1 is out of range (0..1)"},
    {"SetASettingAsAFraction", {"--debug", "--set", "EffectsVolume=50.5"}, "'50.5' is not a whole number"},
    {"BadSetForm", {"--debug", "--set", "PlayerMoney"}, "KEY=VALUE"},
    {"SetWithoutDebug", {"--set", "PlayerMoney=1"}, "--debug"},
    {"UnknownScene", {"--scene", "attic"}, "--scene: there is no scene 'attic'; the scenes are game, demo, path-bench"},
    {"TwoScenes", {"--demo", "--scene", "path-bench"}, "--scene demo and --scene path-bench: choose one scene"},
    {"NegativeSeconds", {"--seconds", "-1"}, "--seconds"},
    {"MoreThanAThousandHours", {"--seconds", "3600001"}, "more than 1000 game hours (3600000 s)"},
    {"SecondsForEver", {"--seconds", "1e308"}, "more than 1000 game hours"},
    // Input is shown safely: control bytes escaped, long values cut.
    {"ControlBytesInAnOption", {"--frob\x01nicate\n"}, "'--frob\\x01nicate\\n'"},
    {"ControlBytesInAScript", {"--script", "{dir}/controlverb.txt"}, "unknown verb 'wig\\x01gle'"},
    {"VeryLongOption", {kLongOption}, "... (100002 bytes)"},
};

std::string MistakeName(const testing::TestParamInfo<Mistake>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Program, MistakeTest, testing::ValuesIn(kMistakes), MistakeName);

// A run that cannot go on: one line and exit 1, and what it had not reached yet
// never happens.
struct CannotRun {
  const char* name;
  std::vector<std::string> args;  // after --save {save}; {dir} as for mistakes
  std::vector<std::string> env;
  std::string says;
};

void PrintTo(const CannotRun& c, std::ostream* os) { *os << c.name; }

class CannotRunTest : public ProgramFixture, public testing::WithParamInterface<CannotRun> {};

TEST_P(CannotRunTest, PrintsOneLineAndExitsOne) {
  const CannotRun& c = GetParam();
  WriteFile(dir / "fulldisk.txt", Fill("0.5 dump /dev/full\n1 dump {dir}/after.json\n", dir, save));
  std::vector<std::string> args{"--save", save.string()};
  for (const std::string& a : c.args) args.push_back(Fill(a, dir, save));
  Result r = Run(args, c.env);
  EXPECT_EQ(r.code, kCannotRun);
  ExpectOneLine(r.err);
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "after.json")) << "the run ended at the failure";
}

const CannotRun kCannotRuns[] = {
    // Without a display SDL would play an invisible window to the end.
    {"WindowWithoutADisplay",
     {"--seconds", "1"},
     {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="},
     "no display to show the game on"},
    {"DumpOnAFullDiskMidRun",
     {"--headless", "--seconds", "2", "--script", "{dir}/fulldisk.txt"},
     {},
     "cannot write state dump /dev/full"},
    {"FinalDumpOnAFullDisk", {"--headless", "--seconds", "1", "--dump-state", "/dev/full"}, {}, "cannot write state dump"},
};

std::string CannotRunName(const testing::TestParamInfo<CannotRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Program, CannotRunTest, testing::ValuesIn(kCannotRuns), CannotRunName);

TEST_F(ProgramTest, AWindowlessStartTouchesNoSave) {
  Result r = Run({"--seconds", "1", "--save", save.string()}, {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY="});
  EXPECT_EQ(r.code, kCannotRun);
  EXPECT_FALSE(fs::exists(save)) << "refused before the save was opened";
}

// A scripted tap or drag by name that no finger could make: the run warns once,
// presses nothing, and plays on.
struct Unreachable {
  const char* name;
  std::vector<std::string> args;  // --demo for the demo room
  std::string script;
  std::string says;
  int presses = 0;  // the presses the script does make (the view button, a drag of the table)
};

void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.name; }

class UnreachableTest : public ProgramFixture, public testing::WithParamInterface<Unreachable> {};

int Selected(const json& dump) {
  auto manager = Object(dump, "GameManager");
  return manager ? manager->at("components").at("GameManager").at("selected").get<int>() : -2;
}

TEST_P(UnreachableTest, WarnsOncePressesNothingAndPlaysOn) {
  const Unreachable& u = GetParam();
  // Made only for the row that asks for it: ten megabytes of path.
  std::string script = u.script;
  if (size_t at = script.find("{10 MB}"); at != std::string::npos) script.replace(at, 7, std::string(10'000'000, 'A'));
  WriteFile(dir / "script.txt", script);
  const fs::path dump = dir / "end.json";
  std::vector<std::string> args = u.args;
  for (const char* a : {"--script", "", "--dump-state", ""}) args.emplace_back(a);
  args[args.size() - 3] = (dir / "script.txt").string();
  args[args.size() - 1] = dump.string();
  Result r = Headless(args, "2");
  ASSERT_EQ(r.code, 0) << r.err;
  ExpectOneLine(r.err);
  EXPECT_NE(r.err.find(u.says), std::string::npos) << r.err.substr(0, 2000);
  EXPECT_LT(r.err.size(), 1000u);
  const json end = json::parse(ReadFile(dump));
  EXPECT_NEAR(end.at("time").get<double>(), 2.0, 1e-3) << "played to the end";
  EXPECT_EQ(end.at("presses"), u.presses) << "nothing pressed for the unreachable object";
  if (!Object(end, "GameManager")) return;
  EXPECT_EQ(end.at("stats").at("cakes_started"), 0);
  EXPECT_EQ(Selected(end), 0) << "the first plate stays selected";
}

const Unreachable kUnreachables[] = {
    {"StationSeenFromTheDiningRoom",
     {},
     "0.3 tap-ui UI/ViewButton\n0.6 tap Kitchen/Stations/Station0\n",
     ":2: nothing pressed for 'Kitchen/Stations/Station0' at 0.600 s: it is off screen",
     1},
    // The row slid left takes plate 0 past the left edge.
    {"PlatePastTheLeftEdge",
     {},
     "0.2 drag Kitchen/Table -220 0 0.2\n0.6 tap Kitchen/Plates/Plate0\n",
     ":2: nothing pressed for 'Kitchen/Plates/Plate0' at 0.600 s: it is off screen (at -",
     1},
    {"DragStartingPastTheEdge",
     {},
     "0.2 drag Kitchen/Table -220 0 0.2\n0.6 drag Kitchen/Plates/Plate0 100 0 0.5\n",
     ":2: nothing pressed for 'Kitchen/Plates/Plate0'",
     1},
    {"NoSuchObject", {"--demo"}, "0.5 tap Demo/Boxes/Box9\n", "'Demo/Boxes/Box9' at 0.500 s: no object has that path"},
    {"ControlOfAnotherRoom", {"--demo"}, "0.5 tap-ui UI/Nothing\n", "no object has that path"},
    {"TenMegabytePath", {"--demo"}, "0.5 tap {10 MB}\n", "... (10000000 bytes)"},
    {"ControlBytesInAPath", {"--demo"}, std::string("0.5 tap Demo/\x02x\x7f\n"), "'Demo/\\x02x\\x7f'"},
};

std::string UnreachableName(const testing::TestParamInfo<Unreachable>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Program, UnreachableTest, testing::ValuesIn(kUnreachables), UnreachableName);

TEST_F(ProgramTest, TheSameTapsReachTheStationFromTheKitchen) {
  // The counterpart of the dining-room row: in its own view the station starts a cake.
  WriteFile(dir / "kitchen.txt", "0.6 tap Kitchen/Stations/Station0\n");
  const fs::path dump = dir / "end.json";
  Result r = Headless({"--script", (dir / "kitchen.txt").string(), "--dump-state", dump.string()}, "1");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(json::parse(ReadFile(dump)).at("stats").at("cakes_started"), 1);
}

// A station and a plate bought by a player's taps stay bought: the next start on the same
// save has the station where its marker stood and the plate in the row, until the save
// is erased.
TEST_F(ProgramTest, PurchasesByTapsAreThereAgainAtTheNextStartUntilTheSaveIsErased) {
  WriteFile(dir / "buy.txt", "0.5 tap Kitchen/Stations/Marker0\n0.8 tap-ui UI/Kitchen/PlateShop/Button\n");
  const fs::path bought = dir / "bought.json";
  Result r = Headless({"--debug", "--set", "PlayerMoney=150", "--script", (dir / "buy.txt").string(), "--dump-state",
                       bought.string()},
                      "2");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const json first = json::parse(ReadFile(bought));
  EXPECT_EQ(first.at("saved").at("PlayerMoney").get<double>(), 0.0) << "$ 50 and $100 paid";
  EXPECT_EQ(first.at("saved").at("CakePlate0"), 1);
  EXPECT_EQ(first.at("saved").at("AddplateNumber"), 1);
  EXPECT_EQ(first.at("stats").at("purchases"), 2);

  const fs::path next = dir / "next.json";
  r = Headless({"--dump-state", next.string()}, "1");
  ASSERT_EQ(r.code, 0) << r.err;
  const json second = json::parse(ReadFile(next));
  for (const json* dump : {&first, &second}) {
    EXPECT_FALSE(Object(*dump, "Kitchen/Stations/Marker0")) << "the marker is gone";
    const auto station = Object(*dump, "Kitchen/Stations/Station1");
    ASSERT_TRUE(station) << "the station stands in its place";
    EXPECT_EQ(station->at("components").at("CakePlate").at("state"), 0);
    const auto manager = Object(*dump, "GameManager");
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->at("components").at("GameManager").at("Cake_WaitMade").size(), 5u) << "4 placed, 1 bought";
    EXPECT_EQ(Object(*dump, "Kitchen/Stations/Marker1")->at("components").at("UnlockPlate").at("text"), "$ 750");
  }
  EXPECT_EQ(second.at("stats").at("purchases"), 0) << "nothing bought in the second run";
  EXPECT_EQ(second.at("saved").at("PlayerMoney").get<double>(), 0.0);

  // An erased save brings the marker back at its price.
  const fs::path erased = dir / "erased.json";
  r = Headless({"--reset", "--dump-state", erased.string()}, "1");
  ASSERT_EQ(r.code, 0) << r.err;
  const json third = json::parse(ReadFile(erased));
  EXPECT_FALSE(Object(third, "Kitchen/Stations/Station1"));
  const auto marker = Object(third, "Kitchen/Stations/Marker0");
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->at("components").at("UnlockPlate").at("text"), "$ 50");
}

TEST_F(ProgramTest, AScriptMayStartWithAByteOrderMark) {
  WriteFile(dir / "bom.txt", "\xEF\xBB\xBF" "0.5 tap Demo/Boxes/Box0\n");
  const fs::path dump = dir / "end.json";
  Result r = Headless({"--demo", "--script", (dir / "bom.txt").string(), "--dump-state", dump.string()}, "1");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Taps(json::parse(ReadFile(dump)), "Demo/Boxes/Box0"), 1);
}

TEST_F(ProgramTest, AFileNamedLikeAnOptionIsWrittenWithItsFolder) {
  // The way round the refusal of "--dump-state -x.json": the file named from its folder,
  // here the test's own folder as the program's working folder.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  Result r = Run({"--headless", "--seconds", "0", "--save", save.string(), "--dump-state", "./-x.json"});
  fs::current_path(before);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(json::accept(ReadFile(dir / "-x.json")));
}

TEST_F(ProgramTest, SetWritesTypedValuesAndResetErases) {
  const fs::path dump = dir / "set.json";
  Result r = Headless({"--debug", "--set", "CurrLevel=16", "--set", "PlayerMoney=50000", "--dump-state", dump.string()},
                      "1");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const json saved = json::parse(ReadFile(dump)).at("saved");
  ASSERT_TRUE(saved.contains("PlayerMoney") && saved.contains("CurrLevel")) << saved;
  EXPECT_TRUE(saved.at("PlayerMoney").is_number_float()) << "money is kept as a float, even when written whole";
  EXPECT_EQ(saved.at("PlayerMoney").get<double>(), 50000.0);
  EXPECT_TRUE(saved.at("CurrLevel").is_number_integer());
  EXPECT_EQ(saved.at("CurrLevel").get<int>(), 16);

  EXPECT_EQ(Saved(), saved) << "kept for the next start";

  // The demo room: the game's own start writes the tutorial's first step.
  r = Headless({"--demo", "--reset"}, "1");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Saved(), json::object());

  // The store is erased before the values are written, so both can be asked at once.
  r = Headless({"--debug", "--set", "CurrLevel=3"}, "0");
  ASSERT_EQ(r.code, 0) << r.err;
  r = Headless({"--debug", "--set", "PlayerMoney=7", "--reset"}, "0");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Saved(), (json{{"PlayerMoney", 7.0}}));
}

// Kills a background copy that a failed check left running.
struct Reaper {
  pid_t pid = -1;
  ~Reaper() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

TEST_F(ProgramTest, ASecondCopyOnTheSameSaveRefusesAndTheFirstPlaysOn) {
  const fs::path started = dir / "started.json";
  const fs::path script = dir / "start.txt";
  WriteFile(script, "0 dump " + started.string() + "\n");  // the save is open by the first frame
  int firstRun;
  Reaper first;
  first.pid = Spawn({"--headless", "--seconds", "100000", "--save", save.string(), "--debug", "--set",
                     "PlayerMoney=77", "--script", script.string()},
                    &firstRun);
  ASSERT_GT(first.pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!json::accept(ReadFile(started)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(json::accept(ReadFile(started))) << "the first copy did not start";

  Result second = Headless({"--reset"}, "1");
  EXPECT_EQ(second.code, kCannotRun);
  ExpectOneLine(second.err);
  EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;

  EXPECT_EQ(::waitpid(first.pid, nullptr, WNOHANG), 0) << "the first copy still runs";
  ::kill(first.pid, SIGTERM);
  Result firstResult = Wait(first.pid, firstRun);
  first.pid = -1;
  EXPECT_EQ(firstResult.err, "");
  // Written through at once: the value survives the kill, and the second --reset never ran.
  EXPECT_EQ(Saved().at("PlayerMoney"), 77.0);
}

TEST_F(ProgramTest, HelpAndVersionExitZeroWithoutTouchingASave) {
  Result help = Run({"--help", "--save", save.string()});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("usage: cakeshop")) << help.out;
  EXPECT_EQ(help.err, "");
  Result version = Run({"--version", "--save", save.string(), "--reset"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, std::string("cakeshop ") + CAKESHOP_VERSION + "\n");
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(Run({"--headless", "--help"}).code, 0);
  EXPECT_FALSE(fs::exists(save));
}

TEST_F(ProgramTest, AWindowedRunOpensPlaysAndQuitsAfterItsSeconds) {
  const fs::path dump = dir / "window.json";
  // Mesa's EGL keeps one allocation of its start-up for the life of the process, and
  // the precise unwinding a suppression needs deadlocks inside Mesa's JIT: the leak
  // check is off for this one child, whose GL driver is not our code.
  Result r = Run({"--seconds", "0.2", "--save", save.string(), "--dump-state", dump.string()},
                 {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.code, 0) << r.err;
  const json state = json::parse(ReadFile(dump));
  EXPECT_GE(state.at("time").get<double>(), 0.2 - 1e-6);
  EXPECT_GT(state.at("frame").get<int>(), 0);
}

TEST_F(ProgramTest, AWindowedRunPressesScriptPointsAsTheHeadlessOneDoes) {
  // The window maps script points as it maps the mouse: the same taps land on the same boxes.
  WriteFile(dir / "taps.txt", "0.1 tap Demo/Boxes/Box0\n0.2 tap-ui UI/Button\n");
  const fs::path dump = dir / "window.json";
  Result r = Run({"--demo", "--seconds", "0.5", "--save", save.string(), "--script", (dir / "taps.txt").string(),
                  "--dump-state", dump.string()},
                 {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const json state = json::parse(ReadFile(dump));
  EXPECT_EQ(Taps(state, "Demo/Boxes/Box0"), 1);
  EXPECT_EQ(Object(state, "UI/Button")->at("components").at("DemoCounter").at("clicks"), 1);
}

TEST_F(ProgramTest, SetTakesEveryFlagTheGameReads) {
  const fs::path dump = dir / "flags.json";
  Result r = Headless({"--debug", "--set", "CakePlate7=1", "--set", "Table10=1", "--set", "GuideStep=4",
                       "--dump-state", dump.string()},
                      "0");
  ASSERT_EQ(r.code, 0) << r.err;
  const json saved = json::parse(ReadFile(dump)).at("saved");
  EXPECT_EQ(saved.at("CakePlate7"), 1);
  EXPECT_EQ(saved.at("Table10"), 1);
}

}  // namespace
