// The command line: what each option sets, and one clear line for each mistake.
#include "platform/app/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform {
namespace {

// argv with the program's name in front, as main receives it.
struct Argv {
  // The program's name takes index 0 and the arguments follow, so {"--seed", "3"} gives an argc of
  // 3 with "--seed" at index 1.
  explicit Argv(std::initializer_list<const char*> args) : words{"cakeshop"} { words.insert(words.end(), args); }
  int argc() const { return static_cast<int>(words.size()); }
  // Unlike main's argv, this array has no null pointer after its last entry, so ParseOptions must
  // stop at argc.
  const char* const* argv() const { return words.data(); }
  // Only pointers are kept. The tests pass string literals, which live as long as the program.
  std::vector<const char*> words;
};

// An empty result means the line was refused, and the reason is then in *error.
std::optional<Options> Parse(std::initializer_list<const char*> args, std::string* error) {
  Argv a(args);
  return ParseOptions(a.argc(), a.argv(), error);
}

TEST(OptionsTest, NoOptionsPlaysInAWindowWithTheDefaults) {
  std::string error;
  auto o = Parse({}, &error);
  // The lines below dereference o, so a refused line has to end the test here.
  ASSERT_TRUE(o) << error;
  EXPECT_FALSE(o->headless);
  // A missing --seconds and a given 0 are different things: --headless alone is refused for want
  // of a length, while --headless --seconds 0 is accepted.
  EXPECT_FALSE(o->seconds);
  EXPECT_EQ(o->seed, 1u);
  EXPECT_TRUE(o->savePath.empty());
  EXPECT_FALSE(o->reset || o->bot || o->debug || o->help || o->version);
  EXPECT_EQ(o->scene, "game");
  EXPECT_TRUE(o->scriptPath.empty() && o->dumpPath.empty() && o->screenshotPath.empty() && o->view.empty());
  EXPECT_TRUE(o->sets.empty());
}

TEST(OptionsTest, GoodCommandLines) {
  struct Case {
    // An initializer_list only refers to its array. That array lives as long as cases because each
    // row is written in place; a Case built in a helper function and returned would point to a
    // dead one.
    std::initializer_list<const char*> args;
    // Each row checks just the fields its own options touch; the defaults have their own test
    // above.
    std::function<void(const Options&)> check;
  };
  const Case cases[] = {
      {{"--headless", "--seconds", "600"},
       [](const Options& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.seconds, 600.0);
       }},
      {{"--headless", "--seconds", "0"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.0); }},
      {{"--headless", "--seconds", "2.5"}, [](const Options& o) { EXPECT_EQ(o.seconds, 2.5); }},
      {{"--headless", "--seconds", "1e3"}, [](const Options& o) { EXPECT_EQ(o.seconds, 1000.0); }},
      {{"--seconds", "5"},
       [](const Options& o) {
         EXPECT_FALSE(o.headless) << "a window that quits after 5 s";
         EXPECT_EQ(o.seconds, 5.0);
       }},
      {{"--seed", "0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
      {{"--record", "play.txt", "--seconds", "20"}, [](const Options& o) { EXPECT_EQ(o.recordPath, "play.txt"); }},
      // A recording's frames may give the length; the run checks the script for them.
      {{"--headless", "--script", "rec.txt"}, [](const Options& o) { EXPECT_FALSE(o.seconds); }},
      {{"--seed", "18446744073709551615"}, [](const Options& o) { EXPECT_EQ(o.seed, UINT64_MAX); }},
      {{"--seed", "3", "--seed", "9"}, [](const Options& o) { EXPECT_EQ(o.seed, 9u) << "the last one counts"; }},
      {{"--save", "/tmp/s.db", "--reset"},
       [](const Options& o) {
         EXPECT_EQ(o.savePath, "/tmp/s.db");
         EXPECT_TRUE(o.reset);
       }},
      {{"--script", "a b.txt", "--dump-state", "-"},
       [](const Options& o) {
         // The arguments arrive already split, so a space inside one belongs to the file name.
         EXPECT_EQ(o.scriptPath, "a b.txt");
         EXPECT_EQ(o.dumpPath, "-");
       }},
      {{"--screenshot", "shot.png", "--view", "dining"},
       [](const Options& o) {
         EXPECT_EQ(o.screenshotPath, "shot.png");
         EXPECT_EQ(o.view, "dining");
       }},
      {{"--headless", "--screenshot", "shot.png"},
       [](const Options& o) { EXPECT_FALSE(o.seconds) << "one frame needs no duration"; }},
      {{"--view", "kitchen"}, [](const Options& o) { EXPECT_EQ(o.view, "kitchen"); }},
      {{"--bot"}, [](const Options& o) { EXPECT_TRUE(o.bot); }},
      {{"--window", "720x1280", "--frame-times"},
       [](const Options& o) {
         EXPECT_EQ(o.windowWidth, 720);
         EXPECT_EQ(o.windowHeight, 1280);
         EXPECT_TRUE(o.frameTimes);
       }},
      {{"--window", "64x8192"},
       [](const Options& o) {
         EXPECT_EQ(o.windowWidth, 64);
         EXPECT_EQ(o.windowHeight, 8192) << "the limits themselves are sizes";
         EXPECT_FALSE(o.frameTimes);
       }},
      {{"--demo"}, [](const Options& o) { EXPECT_EQ(o.scene, "demo"); }},
      {{"--scene", "demo"}, [](const Options& o) { EXPECT_EQ(o.scene, "demo"); }},
      {{"--scene", "path-bench"}, [](const Options& o) { EXPECT_EQ(o.scene, "path-bench"); }},
      {{"--scene", "game"}, [](const Options& o) { EXPECT_EQ(o.scene, "game"); }},
      {{"--demo", "--scene", "demo"}, [](const Options& o) { EXPECT_EQ(o.scene, "demo") << "the same scene twice"; }},
      {{"--set", "CurrLevel=16", "--debug", "--set", "PlayerMoney=5.5", "--set", "K=a=b"},
       [](const Options& o) {
         EXPECT_TRUE(o.debug) << "--debug may come after --set";
         using Set = std::pair<std::string, std::string>;
         // Repeated --set options add up in the order given, whereas a repeated --seed keeps only
         // its last value.
         EXPECT_EQ(o.sets, (std::vector<Set>{{"CurrLevel", "16"}, {"PlayerMoney", "5.5"}, {"K", "a=b"}}))
             << "in order; only the first '=' splits";
       }},
      {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
      // Asking for help never fails on what the rest of the line lacks.
      {{"--headless", "--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"--set", "A=1", "--version"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
      // The longest run, and values that start with '-' without being options.
      {{"--headless", "--seconds", "3600000"}, [](const Options& o) { EXPECT_EQ(o.seconds, 3600000.0); }},
      {{"--dump-state", "-"}, [](const Options& o) { EXPECT_EQ(o.dumpPath, "-") << "stdout"; }},
      {{"--save", "./-x.db"}, [](const Options& o) { EXPECT_EQ(o.savePath, "./-x.db"); }},
  };
  for (const Case& c : cases) {
    // The joined line, such as "--seed 3 --seed 9", goes into the trace so that a failure names
    // its row.
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    std::string error;
    auto o = Parse(c.args, &error);
    // ASSERT leaves the whole test, so the first line wrongly refused also skips the rows after
    // it. It has to, because the check below dereferences o.
    ASSERT_TRUE(o) << error;
    // A good line must leave the error empty.
    EXPECT_TRUE(error.empty());
    c.check(*o);
  }
}

TEST(OptionsTest, BadCommandLinesGiveOneLine) {
  struct Case {
    std::initializer_list<const char*> args;
    // Messages are compared whole, so a change of wording in the parser has to be made here too.
    const char* message;
  };
  // One text answers a missing, empty, negative or non-numeric value and one with letters after
  // the number, as in 5s. Common number readers accept nan and inf, so those need refusing as
  // well. 1e308 is a finite number and gets the message about the longest run instead.
  const char* kSeconds = "--seconds needs a number of seconds, 0 or more";
  // 99999999999999999999 is above the largest 64-bit value, 18446744073709551615, which the good
  // lines accept. It must be refused, not wrapped round or cut to the limit.
  const char* kSeed = "--seed needs a whole number, 0 or more";
  // Both sides of the '=' must be there: "=16" has no key and "CurrLevel=" no value. These rows
  // all carry --debug, since without it a well-formed --set is refused with a different message.
  const char* kSet = "--set needs KEY=VALUE, for example --set CurrLevel=16";
  // The limits count as valid sizes, so 63 and 8193 are the nearest refused ones. The x must be
  // lower case, and nothing may follow the height.
  const char* kWindow = "--window needs WIDTHxHEIGHT in screen points, each 64 to 8192, for example 720x1280";
  // A value with the look of an option, such as --reset or -o, is reported as one standing in the
  // value's place. A lone "-" is still a good file name, and -1 or -3 after a numeric option gets
  // the plain number message. In the row with control characters the literal is split after \x01,
  // because a b straight after it would be read as a further hex digit. The parser must write such
  // characters as escapes, which keeps the message on one line.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
      {{"headless"}, "unknown option 'headless' (see --help)"},
      {{"--headless", "--seconds", "5", "-x"}, "unknown option '-x' (see --help)"},
      {{"--headless"}, "--headless needs --seconds T (how long to run)"},
      {{"--seconds"}, kSeconds},
      {{"--seconds", "-1"}, kSeconds},
      {{"--seconds", "ten"}, kSeconds},
      {{"--seconds", "5s"}, kSeconds},
      {{"--seconds", "nan"}, kSeconds},
      {{"--seconds", "inf"}, kSeconds},
      {{"--seconds", ""}, kSeconds},
      {{"--seed"}, kSeed},
      {{"--seed", "-3"}, kSeed},
      {{"--seed", "1.5"}, kSeed},
      {{"--seed", ""}, kSeed},
      {{"--seed", "99999999999999999999"}, kSeed},
      {{"--save"}, "--save needs a file name"},
      {{"--save", ""}, "--save needs a file name"},
      {{"--script"}, "--script needs a file name"},
      {{"--dump-state"}, "--dump-state needs a file name"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--view"}, "--view needs kitchen or dining"},
      {{"--view", "attic"}, "--view needs kitchen or dining"},
      {{"--debug", "--set"}, kSet},
      {{"--debug", "--set", "CurrLevel"}, kSet},
      {{"--debug", "--set", "=16"}, kSet},
      {{"--debug", "--set", "CurrLevel="}, kSet},
      {{"--set", "CurrLevel=16"}, "--set works only together with --debug"},
      // A value that looks like an option is a forgotten value.
      {{"--save", "--reset"},
       "--save needs a file name, not the option '--reset' (a file named so is written ./--reset)"},
      {{"--dump-state", "-o"}, "--dump-state needs a file name, not the option '-o' (a file named so is written ./-o)"},
      {{"--seconds", "--headless"}, "--seconds needs a number of seconds, 0 or more, not the option '--headless'"},
      {{"--view", "--debug"}, "--view needs kitchen or dining, not the option '--debug'"},
      {{"--headless", "--seconds", "3600000.5"},
       "--seconds 3600000.5 is more than 1000 game hours (3600000 s), the longest run"},
      {{"--seconds", "1e308"}, "--seconds 1e308 is more than 1000 game hours (3600000 s), the longest run"},
      {{"--scene"}, "--scene needs a scene name: game, demo, path-bench"},
      {{"--scene", "--headless"}, "--scene needs a scene name: game, demo, path-bench, not the option '--headless'"},
      {{"--scene", "attic"}, "--scene: there is no scene 'attic'; the scenes are game, demo, path-bench"},
      {{"--scene", ""}, "--scene: there is no scene ''; the scenes are game, demo, path-bench"},
      {{"--scene", "Demo"}, "--scene: there is no scene 'Demo'; the scenes are game, demo, path-bench"},
      {{"--demo", "--scene", "path-bench"}, "--scene demo and --scene path-bench: choose one scene"},
      {{"--scene", "game", "--demo"}, "--scene game and --scene demo: choose one scene"},
      {{"--fr\x01" "b\n"}, "unknown option '--fr\\x01b\\n' (see --help)"},
      {{"--window"}, kWindow},
      {{"--window", "720"}, kWindow},
      {{"--window", "720x"}, kWindow},
      {{"--window", "x1280"}, kWindow},
      {{"--window", "720X1280"}, kWindow},
      {{"--window", "720x1280x2"}, kWindow},
      {{"--window", "63x1280"}, kWindow},
      {{"--window", "720x8193"}, kWindow},
      {{"--window", "720.5x1280"}, kWindow},
      {{"--window", "--frame-times"}, "--window needs WIDTHxHEIGHT in screen points, each 64 to 8192, for example 720x1280, not the option "
                                     "'--frame-times'"},
      {{"--headless", "--seconds", "5", "--frame-times"}, "--frame-times is for a window run, not a --headless run"},
      {{"--headless", "--seconds", "5", "--window", "720x1280"}, "--window is for a window run, not a --headless run"},
      {{"--screenshot", "a.png", "--window", "720x1280"}, "--window is for a window run, not a --screenshot run"},
      {{"--record"}, "--record needs a file name"},
      {{"--record", "--headless"},
       "--record needs a file name, not the option '--headless' (a file named so is written ./--headless)"},
      {{"--headless", "--seconds", "1", "--record", "r.txt"},
       "--record records a window run; a --headless run repeats from its own seed, save and script"},
      {{"--screenshot", "a.png", "--record", "r.txt"},
       "--record records a window run; a --screenshot run repeats from its own seed, save and script"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    // The string is new for each row. Many neighbouring rows expect the same text, so with a
    // shared string a row that set no message could pass on the one left by the row before.
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error));
    // Equality, not a search for a part, also proves that nothing such as a second message or a
    // line break follows the text.
    EXPECT_EQ(error, c.message);
  }
}

TEST(OptionsTest, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  // This list is kept by hand, so a new option is checked only once its name is added. path-bench
  // is a scene name, listed so that the usage text has to mention that scene too.
  for (const char* option : {"--headless", "--seconds", "--seed", "--save", "--reset", "--script", "--dump-state",
                             "--bot", "--screenshot", "--view", "--record", "--window", "--frame-times", "--debug", "--set", "--scene", "path-bench", "--demo", "--help", "--version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace platform
