// Recorded play in a script: each recorded line read back as written, the frame each
// belongs to, typed text and the run's fields both ways, and one line for a bad line.
#include "platform/app/Script.h"
#include "platform/services/NetworkReachability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Verb = ScriptEvent::Verb;

// A well-formed recorded line without the optional version field; view=- stands for an empty view.
// It ends in a newline, so it can be joined before or after other lines, which the rows about a
// second or a late recorded line rely on.
constexpr const char* kHeader = "0 recorded seed=7 scene=game view=- debug=0 bot=0 save=00ff00ff00ff00ff\n";

// Reports a failed parse with EXPECT, since gtest's ASSERT macros cannot be used in a function
// that returns a value, and hands back an empty list. Callers therefore ASSERT the number of
// events before they index into it.
std::vector<ScriptEvent> ParseOk(const std::string& text) {
  std::string error;
  auto events = ParseScript(text, "rec.txt", &error);
  EXPECT_TRUE(events) << error;
  return events ? *events : std::vector<ScriptEvent>{};
}

// A line's frame is the number of frame lines read up to and including it, less one. The header
// and the window line stand above the first frame line and get -1, the first frame line and the
// network line get 0, and the second frame line and what follows it get 1.
TEST(RecordedScriptTest, EveryRecordedLineReadsBackWithTheFrameItFollows) {
  auto events = ParseOk(std::string(kHeader) +
                        "0 window 1080 1920 2\n"
                        "0 frame 0.016666668\n"
                        "0 network LimitedConnection Wifi\n"
                        "0.0167 frame 0.5\n"
                        "0.0167 pointer-down 120.16834259033203 -3.5\n"
                        "0.0167 touch-move 3 540 960.25\n"
                        "0.0167 key-down Space\n"
                        "0.0167 key-up code:233\n"
                        "0.0167 text \"a\\x20b\\\"\\\\#\"\n"
                        "0.0167 focus 0\n"
                        "0.0167 minimised 1\n");
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[0].verb, Verb::Recorded);
  EXPECT_EQ(events[0].frame, -1);
  EXPECT_EQ(events[1].verb, Verb::Window);
  EXPECT_EQ(events[1].width, 1080);
  EXPECT_EQ(events[1].height, 1920);
  EXPECT_FLOAT_EQ(events[1].density, 2.0f);
  EXPECT_EQ(events[1].frame, -1) << "above the first frame line";
  EXPECT_EQ(events[2].verb, Verb::Frame);
  // EXPECT_EQ rather than EXPECT_FLOAT_EQ, which would let a length a few bits off pass.
  EXPECT_EQ(events[2].seconds, 0.016666668f) << "read to the very float";
  EXPECT_EQ(events[2].frame, 0);
  EXPECT_EQ(events[3].verb, Verb::Network);
  EXPECT_EQ(events[3].status, static_cast<int>(NetStatus::LimitedConnection));
  EXPECT_EQ(events[3].link, static_cast<int>(NetLink::Wifi));
  EXPECT_EQ(events[3].frame, 0);
  EXPECT_EQ(events[4].frame, 1);
  EXPECT_EQ(events[4].seconds, 0.5f) << "a long frame is kept; the world cuts it as a window does";
  EXPECT_EQ(events[5].verb, Verb::PointerDown);
  EXPECT_EQ(events[5].pointX, 120.16834259033203) << "points off the screen are kept too";
  EXPECT_EQ(events[5].pointY, -3.5);
  EXPECT_EQ(events[6].verb, Verb::TouchMove);
  EXPECT_EQ(events[6].finger, 3);
  EXPECT_EQ(events[6].pointY, 960.25);
  EXPECT_EQ(events[7].target, "Space");
  EXPECT_EQ(events[8].verb, Verb::KeyUp);
  EXPECT_EQ(events[8].target, "code:233");
  EXPECT_EQ(events[9].verb, Verb::Text);
  EXPECT_EQ(events[9].target, "a b\"\\#");
  EXPECT_EQ(events[10].verb, Verb::Focus);
  EXPECT_FALSE(events[10].on);
  EXPECT_EQ(events[11].verb, Verb::Minimised);
  EXPECT_TRUE(events[11].on);
  for (const ScriptEvent& e : events) EXPECT_TRUE(e.recorded());
}

TEST(RecordedScriptTest, TypedTextSurvivesItsQuoting) {
  // Texts that a bare word would lose or change: empty, spaced, quoted, or holding control bytes.
  // The one with a zero byte passes its length, 5, because the plain constructor would stop at
  // that byte and keep just "nul".
  const std::vector<std::string> texts = {"", "12", "a b", "#1", "\"quoted\"", "back\\slash", "tab\tnew\nline",
                                 std::string("nul\0x", 5), "\x7f", "蛋糕 店"};
  for (const std::string& text : texts) {
    const std::string script = "0 frame 0.01\n0 text " + QuotedText(text) + "\n";
    auto events = ParseOk(script);
    // A newline left raw inside the quoted word would cut the line in two, so this text has to
    // come back as one event after the frame.
    ASSERT_EQ(events.size(), 2u) << script;
    EXPECT_EQ(events[1].target, text) << script;
  }
}

TEST(RecordedScriptTest, TheRunsFieldsReadBackAsWritten) {
  RecordedRun run;
  // The largest unsigned 64-bit value, 2^64 - 1, which would not survive a trip through a signed
  // 64-bit integer or a double.
  run.seed = 18446744073709551615ull;
  run.scene = "demo";
  run.view = "dining";
  run.debug = true;
  run.bot = true;
  run.save = "0123456789abcdef";
  run.version = "0.1.0";
  std::string error;
  auto back = ParseRecordedRun(RecordedRunFields(run), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, run.seed);
  EXPECT_EQ(back->scene, "demo");
  EXPECT_EQ(back->view, "dining");
  EXPECT_TRUE(back->debug);
  EXPECT_TRUE(back->bot);
  EXPECT_EQ(back->save, run.save);
  EXPECT_EQ(back->version, "0.1.0");

  // An empty view must come back as an empty string, not as a view named "-".
  run.view.clear();
  back = ParseRecordedRun(RecordedRunFields(run), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->view, "") << "'-': as the game starts";
}

// The text is a whole script, so the bad line may be its second; the error is the full message,
// with the file name and the line counted from 1.
struct BadLine {
  std::string text;
  std::string error;
};

class BadRecordedLineTest : public testing::TestWithParam<BadLine> {};

// One bad line makes the whole parse fail, even with good lines before it. The message is compared
// in full, so rewording it in the parser means changing its rows here.
TEST_P(BadRecordedLineTest, NamesTheLineAndWhy) {
  std::string error;
  EXPECT_FALSE(ParseScript(GetParam().text, "rec.txt", &error));
  EXPECT_EQ(error, GetParam().error);
}

// Numbers are checked for range as well as form: 1e99 fits a double but lies beyond the largest
// float, about 3.4e38, and nan and inf are refused. In quoted text an unknown escape (\q) and a \x
// with a single digit both fail.
const BadLine kBadLines[] = {
    {"0 frame\n", "rec.txt:1: frame takes its length in seconds, 0 or more"},
    {"0 frame -0.1\n", "rec.txt:1: frame takes its length in seconds, 0 or more"},
    {"0 frame nan\n", "rec.txt:1: frame takes its length in seconds, 0 or more"},
    {"0 frame 1e99\n", "rec.txt:1: frame takes its length in seconds, 0 or more"},
    {"0 pointer-down 1\n", "rec.txt:1: pointer-down takes x and y in logical pixels"},
    {"0 pointer-up 1 inf\n", "rec.txt:1: pointer-up takes x and y in logical pixels"},
    {"0 touch-down 1.5 2 3\n", "rec.txt:1: touch-down takes a finger number, x and y in logical pixels"},
    {"0 key-down\n", "rec.txt:1: key-down takes one key name"},
    {"0 text hello\n", "rec.txt:1: text takes one quoted word"},
    {"0 text \"a\\q\"\n", "rec.txt:1: text takes one quoted word"},
    {"0 text \"a\\x2\"\n", "rec.txt:1: text takes one quoted word"},
    {"0 text \"a\" \"b\"\n", "rec.txt:1: text takes one quoted word"},
    {"0 window 0 960 1\n", "rec.txt:1: window takes the drawable's width and height in pixels and the pixel density"},
    {"0 window 540 960 0\n", "rec.txt:1: window takes the drawable's width and height in pixels and the pixel density"},
    {"0 focus yes\n", "rec.txt:1: focus takes 0 or 1"},
    {"0 network Online Wired\n",
     "rec.txt:1: network: no status 'Online' (CheckPending, NoConnection, LimitedConnection, Connected)"},
    {"0 network Connected Fibre\n", "rec.txt:1: network: no link 'Fibre' (None, Wired, Wifi, Cellular)"},
    {std::string(kHeader) + kHeader, "rec.txt:2: a script holds one recorded line"},
    {std::string("0 frame 0.01\n") + kHeader, "rec.txt:2: the recorded line comes before the first frame line"},
    {"0 recorded seed=1 scene=game\n", "rec.txt:1: recorded: no save="},
    {"0 recorded seed=1 seed=2 scene=game save=00\n", "rec.txt:1: recorded: 'seed' is given twice"},
    {"0 recorded seed=-1 scene=game save=00\n", "rec.txt:1: recorded: 'seed=-1': the seed is a whole number, 0 or more"},
    {"0 recorded seed=1 scene=game save=00 colour=red\n",
     "rec.txt:1: recorded: unknown field 'colour' (seed, scene, view, debug, bot, save, version)"},
    {"0 recorded seed=1 scene=game save=xyz\n", "rec.txt:1: recorded: 'save=xyz': the save's digest is hexadecimal"},
    {"0 recorded seed=1 scene=game view=attic save=00\n",
     "rec.txt:1: recorded: 'view=attic': the view is kitchen, dining or -"},
    {"0 recorded seed=1 scene=game save=00 debug\n", "rec.txt:1: recorded: 'debug' is not NAME=VALUE"},
};

// No name function is given, so gtest names these tests by row index from 0; a row put in the
// middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Script, BadRecordedLineTest, testing::ValuesIn(kBadLines));

}  // namespace
}  // namespace platform
