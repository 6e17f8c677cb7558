// Scripts: every verb, comments, time order, and "<name>:<line>: <reason>" for a bad line.
#include "platform/app/Script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

using Verb = ScriptEvent::Verb;

// Feeds script text to the parser and checks either the events or the exact error message that
// comes back. Good text goes through ParseOk, which fails the test with the parser's own message
// but still hands back an empty vector, so tests that index the events first ASSERT how many there
// are. Bad text goes straight to ParseScript from a table, where both the line number and the
// whole reason must match. LoadScript comes last, run on real files written to the test temp dir.
std::vector<ScriptEvent> ParseOk(const std::string& text) {
  std::string error;
  auto events = ParseScript(text, "s.txt", &error);
  EXPECT_TRUE(events) << error;
  return events ? *events : std::vector<ScriptEvent>{};
}

// The times rise line by line, so sorting leaves the order alone and events[i] comes from line i +
// 1.
TEST(ScriptTest, EveryVerbWithItsArguments) {
  auto events = ParseOk(
      "0.5 tap Kitchen/Plates/Plate0\n"
      "1 tap-ui UI/ViewButton\n"
      "1.5 tap-screen 270 480.5\n"
      "2 drag Kitchen/Table -200 10 0.5\n"
      "2.5 key Space\n"
      "3 dump out/state-at-3s.json\n"
      "3.5 drag-screen 270 150 0 600 0.5\n");
  // An ASSERT, because the checks below index up to events[6] and must not run on a shorter list.
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].verb, Verb::Tap);
  EXPECT_EQ(events[0].target, "Kitchen/Plates/Plate0");
  EXPECT_DOUBLE_EQ(events[0].time, 0.5);
  EXPECT_EQ(events[0].line, 1);
  EXPECT_EQ(events[1].verb, Verb::TapUi);
  EXPECT_EQ(events[1].target, "UI/ViewButton");
  EXPECT_EQ(events[2].verb, Verb::TapScreen);
  EXPECT_FLOAT_EQ(events[2].x, 270.0f);
  EXPECT_FLOAT_EQ(events[2].y, 480.5f);
  EXPECT_EQ(events[3].verb, Verb::Drag);
  EXPECT_EQ(events[3].target, "Kitchen/Table");
  // For drag, x and y hold the offset in pixels, so negative values are legal here.
  EXPECT_FLOAT_EQ(events[3].x, -200.0f);
  EXPECT_FLOAT_EQ(events[3].y, 10.0f);
  EXPECT_FLOAT_EQ(events[3].seconds, 0.5f);
  EXPECT_EQ(events[4].verb, Verb::Key);
  EXPECT_EQ(events[4].target, "Space");
  EXPECT_EQ(events[5].verb, Verb::Dump);
  EXPECT_EQ(events[5].target, "out/state-at-3s.json");
  EXPECT_EQ(events[5].line, 6);
  EXPECT_EQ(events[6].verb, Verb::DragScreen);
  // drag-screen keeps its start in fromX and fromY, while x and y are an offset from it, not the
  // end point: 270 150 moved by 0 600 ends at 270 750.
  EXPECT_FLOAT_EQ(events[6].fromX, 270.0f);
  EXPECT_FLOAT_EQ(events[6].fromY, 150.0f);
  EXPECT_FLOAT_EQ(events[6].x, 0.0f);
  EXPECT_FLOAT_EQ(events[6].y, 600.0f);
  EXPECT_FLOAT_EQ(events[6].seconds, 0.5f);
}

// The finger lands on the control and may let go past its edges, as a finger sliding off the end of a slider.
TEST(ScriptTest, DragUiTakesFractionsOfTheControl) {
  // Unlike drag-screen, x and y here are the end point itself, as a fraction of the control. The
  // start 0 1 lies on the edge of the allowed 0..1 range, which binds only the start: the end 1.5
  // -0.25 is accepted.
  auto events = ParseOk("1 drag-ui UI/Settings/Panel/Music 0 1 1.5 -0.25 0.4\n");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].verb, Verb::DragUi);
  EXPECT_EQ(events[0].target, "UI/Settings/Panel/Music");
  EXPECT_FLOAT_EQ(events[0].fromX, 0.0f);
  EXPECT_FLOAT_EQ(events[0].fromY, 1.0f);
  EXPECT_FLOAT_EQ(events[0].x, 1.5f);
  EXPECT_FLOAT_EQ(events[0].y, -0.25f);
  EXPECT_FLOAT_EQ(events[0].seconds, 0.4f);
}

// A '#' opens a comment only where a word would begin, at the start of a line or after a space or
// tab. Inside or at the end of a word it belongs to that word, so object paths may contain it.
TEST(ScriptTest, CommentsStartOnlyAtAWord) {
  auto events = ParseOk(
      "# a whole-line comment\n"
      "\n"
      "   \t  \n"
      "  # indented comment\n"
      "1 tap Kitchen/Stations/Station#1   # the path keeps its '#'\n"
      "2 tap A#\n"
      "3\ttap\tB\t#tabbed comment\n"
      "4 key E# \n"
      "5 tap C #\n"
      "6 tap D\r\n");
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[0].target, "Kitchen/Stations/Station#1");
  EXPECT_EQ(events[0].line, 5);
  EXPECT_EQ(events[1].target, "A#");
  // Tabs part words just as spaces do, and the '#' after the last tab starts a comment.
  EXPECT_EQ(events[2].target, "B");
  EXPECT_EQ(events[3].target, "E#") << "not a comment: the key name is checked later";
  // A lone '#' after a space is an empty comment, not a second argument, which tap would refuse.
  EXPECT_EQ(events[4].target, "C");
  EXPECT_EQ(events[5].target, "D") << "a Windows line end is not part of the path";
  EXPECT_EQ(events[5].line, 10);
}

// A script without events is a success with an empty list, not an error: ParseOk would fail if the
// parser returned nothing.
TEST(ScriptTest, EmptyAndCommentOnlyScriptsHaveNoEvents) {
  EXPECT_TRUE(ParseOk("").empty());
  EXPECT_TRUE(ParseOk("# nothing\n\n#\n").empty());
}

TEST(ScriptTest, EventsRunInTimeOrderAndEqualTimesInFileOrder) {
  auto events = ParseOk(
      "3 tap A\n"
      "1 tap B\n"
      "2 tap C\n"
      "1 key E\n"
      "1.0 dump d.json\n"
      "0 tap D\n"
      "2 tap F\n");
  // Pairing target with line lets one comparison check the whole order and show all of it on
  // failure.
  std::vector<std::pair<std::string, int>> order;
  for (const auto& e : events) order.emplace_back(e.target, e.line);
  EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{
                       {"D", 6}, {"B", 2}, {"E", 4}, {"d.json", 5}, {"C", 3}, {"F", 7}, {"A", 1}}));
}

TEST(ScriptTest, EachBadLineNamesItsFileAndLine) {
  // `line` counts from 1, and `reason` is everything after the "<name>:<line>: " prefix.
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"tap A\n", 1, "'tap' is not a time in seconds"},
      {"# ok\n\n1 tap A\nsoon tap B\n", 4, "'soon' is not a time in seconds"},
      {"-1 tap A\n", 1, "'-1' is not a time in seconds"},
      {"1s tap A\n", 1, "'1s' is not a time in seconds"},
      {"nan tap A\n", 1, "'nan' is not a time in seconds"},
      {"inf tap A\n", 1, "'inf' is not a time in seconds"},
      {"1e999 tap A\n", 1, "'1e999' is not a time in seconds"},
      {"1 tap A\n2\n", 2, "a verb must follow the time"},
      {"2 # only a comment after the time\n", 1, "a verb must follow the time"},
      {"1 jump A\n", 1, "unknown verb 'jump' (tap, tap-ui, tap-screen, drag, drag-screen, drag-ui, key, dump)"},
      {"1 TAP A\n", 1, "unknown verb 'TAP' (tap, tap-ui, tap-screen, drag, drag-screen, drag-ui, key, dump)"},
      {"1 tap\n", 1, "tap takes one object path"},
      {"1 tap A B\n", 1, "tap takes one object path"},
      {"1 tap-ui\n", 1, "tap-ui takes one control path"},
      {"1 tap-ui A B\n", 1, "tap-ui takes one control path"},
      {"1 drag-ui UI/S 0 0.5 1 0.5\n", 1, "drag-ui takes a control path, x0 y0 x1 y1 as fractions of it and seconds"},
      {"1 drag-ui UI/S 0 0.5 1 0.5 0\n", 1,
       "drag-ui takes a control path, x0 y0 x1 y1 as fractions of it and seconds (more than 0)"},
      {"1 drag-ui UI/S 0 half 1 0.5 0.5\n", 1,
       "drag-ui takes a control path, x0 y0 x1 y1 as fractions of it and seconds (more than 0)"},
      {"1 drag-ui UI/S 1.2 0.5 1 0.5 0.5\n", 1, "drag-ui from 1.2 0.5 is off the control (0..1 across and down)"},
      {"1 drag-ui UI/S 0.5 -0.1 1 0.5 0.5\n", 1, "drag-ui from 0.5 -0.1 is off the control (0..1 across and down)"},
      {"1 tap-screen 10\n", 1, "tap-screen takes x and y in pixels"},
      {"1 tap-screen 10 20 30\n", 1, "tap-screen takes x and y in pixels"},
      {"1 tap-screen ten 20\n", 1, "tap-screen takes x and y in pixels"},
      {"1 tap-screen 10 nan\n", 1, "tap-screen takes x and y in pixels"},
      {"1 drag A 10 0\n", 1, "drag takes an object path, dx and dy in pixels and seconds"},
      {"1 drag A 10 0 0.5 1\n", 1, "drag takes an object path, dx and dy in pixels and seconds"},
      {"1 drag A left 0 0.5\n", 1, "drag takes an object path, dx and dy in pixels and seconds (more than 0)"},
      {"1 drag A 10 0 0\n", 1, "drag takes an object path, dx and dy in pixels and seconds (more than 0)"},
      {"1 drag A 10 0 -1\n", 1, "drag takes an object path, dx and dy in pixels and seconds (more than 0)"},
      // Seconds are kept as a float: one that would be 0 or infinite there is refused.
      {"1 drag A 10 0 1e-300\n", 1, "drag takes an object path, dx and dy in pixels and seconds (more than 0)"},
      {"1 drag A 10 0 1e300\n", 1, "drag takes an object path, dx and dy in pixels and seconds (more than 0)"},
      {"1 drag-screen 10 10 5 5\n", 1, "drag-screen takes x and y, dx and dy in pixels and seconds"},
      {"1 drag-screen 10 10 5 five 1\n", 1, "drag-screen takes x and y, dx and dy in pixels and seconds (more than 0)"},
      {"1 drag-screen 10 10 5 5 0\n", 1, "drag-screen takes x and y, dx and dy in pixels and seconds (more than 0)"},
      {"1 drag-screen 0 0 540 960 1e-300\n", 1,
       "drag-screen takes x and y, dx and dy in pixels and seconds (more than 0)"},
      {"1 drag-screen -1 10 5 5 1\n", 1, "drag-screen from -1 10 is off the 540 x 960 screen"},
      {"1 drag-screen 10 10 -11 5 1\n", 1, "drag-screen by -11 5 leaves the 540 x 960 screen"},
      {"1 key\n", 1, "key takes one key name"},
      {"1 key E F\n", 1, "key takes one key name"},
      {"1 dump\n", 1, "dump takes one file name"},
      {"1 dump a b\n", 1, "dump takes one file name"},
      {"1 tap A\n2 tap B\n3 tap C\n4 tap\n5 tap\n", 4, "tap takes one object path"},
      // Points are logical pixels of the portrait screen, edges included.
      {"1 tap-screen 875 650\n", 1, "tap-screen 875 650 is off the 540 x 960 screen"},
      {"1 tap-screen 540.5 0\n", 1, "tap-screen 540.5 0 is off the 540 x 960 screen"},
      {"1 tap-screen 0 960.1\n", 1, "tap-screen 0 960.1 is off the 540 x 960 screen"},
      {"1 tap-screen -0.5 10\n", 1, "tap-screen -0.5 10 is off the 540 x 960 screen"},
      {"1 drag A -541 0 0.5\n", 1, "drag by -541 0 leaves the 540 x 960 screen from any start"},
      {"1 drag A 0 961 0.5\n", 1, "drag by 0 961 leaves the 540 x 960 screen from any start"},
      // What the file holds is shown escaped.
      {"1 ju\x01mp\tA\n", 1, "unknown verb 'ju\\x01mp' (tap, tap-ui, tap-screen, drag, drag-screen, drag-ui, key, dump)"},
      {"1 tap A\n\xEF\xBB\xBF" "2 tap B\n", 2, "'\xEF\xBB\xBF" "2' is not a time in seconds"},  // a mark only starts a file
  };
  for (const Case& c : cases) {
    // Names the script text in a failure, since all rows share the same two checks.
    SCOPED_TRACE(c.text);
    // Fresh for each row, so a message left by the row before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, "run/s.txt", &error));
    // The name is used just as it was passed in, folder included.
    EXPECT_EQ(error, "run/s.txt:" + std::to_string(c.line) + ": " + c.reason);
  }
}

// The limits are inclusive: 540 960 is a valid point, and a drag by -540 960 spans the whole
// screen, where 541 or 961 is refused.
TEST(ScriptTest, TheEdgesOfTheScreenAndAByteOrderMarkAreAccepted) {
  std::string error;
  // The literal is split after the mark because a hex escape takes in every hex digit that
  // follows, so the "0" of "0.5" would otherwise become part of \xBF.
  auto events = ParseScript("\xEF\xBB\xBF" "0.5 tap-screen 540 960\n1 tap-screen 0 0\n2 drag A -540 960 1\n",
                            "s.txt", &error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 3u) << "the mark is not part of the first line";
  // Exact comparison works here because 0.5, 540 and 960 have exact binary forms.
  EXPECT_EQ((*events)[0].time, 0.5);
  EXPECT_EQ((*events)[0].x, 540.0f);
  EXPECT_EQ((*events)[2].y, 960.0f);
}

TEST(ScriptTest, LoadReadsAFileAndNamesItInMessages) {
  const std::filesystem::path dir = testing::TempDir();
  const std::string good = (dir / "ScriptTest-good.txt").string();
  const std::string bad = (dir / "ScriptTest-bad.txt").string();
  // The unnamed stream is destroyed at the end of the statement, which writes and closes the file
  // before LoadScript opens it.
  std::ofstream(good) << "# a run\n0.5 tap Demo/Boxes/Box0\n";
  std::ofstream(bad) << "0.5 tap Demo/Boxes/Box0\n\n1 wiggle\n";
  std::string error;
  auto events = LoadScript(good, &error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].line, 2);

  EXPECT_FALSE(LoadScript(bad, &error));
  // The path given to LoadScript takes the place of the script name in the message.
  EXPECT_EQ(error, bad + ":3: unknown verb 'wiggle' (tap, tap-ui, tap-screen, drag, drag-screen, drag-ui, key, dump)");

  const std::string missing = (dir / "ScriptTest-missing.txt").string();
  EXPECT_FALSE(LoadScript(missing, &error));
  // No line was read, so this message has no line number.
  EXPECT_EQ(error, "cannot read script " + missing);
  // Only the refusal is checked for a directory, not the wording.
  EXPECT_FALSE(LoadScript(dir.string(), &error)) << "a directory is no script";
  std::filesystem::remove(good);
  std::filesystem::remove(bad);
}

}  // namespace
}  // namespace platform
