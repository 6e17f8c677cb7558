// Recorder: what it writes reads back as the script of the same frames — every kind
// of input as it was applied, the screen when it changes, the checker's answers and
// the window's focus — and a file another recorder holds is refused.
#include "platform/app/Recorder.h"

#include "platform/app/TempFolder.h"
#include "platform/input/PointerMapping.h"
#include "platform/scene/World.h"
#include "platform/services/NetworkReachability.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;
using Verb = ScriptEvent::Verb;

// Members are built in the order they are declared: folder, then dir, which refers into it, then
// path, which is made from dir. With folder below them, both would use it before it exists.
class RecorderTest : public testing::Test {
 protected:
  TempFolder folder{"cakeshop-recorder"};
  const fs::path& dir = folder.dir;
  const std::string path = (dir / "rec.txt").string();
};

// In each round recorder->Frame runs before world.Frame with the same length. Input pushed and the
// answer given before that pair come out after the frame's line in the file, so they read back as
// part of that frame.
TEST_F(RecorderTest, WhatItWritesReadsBackAsTheFramesThatRan) {
  World world;
  Input& input = Input::Of(world);
  NetworkReachability& net = NetworkReachability::Install(world, ReachabilitySettings::Replayed());
  std::string error;
  auto recorder = Recorder::Open(path, &error);
  ASSERT_TRUE(recorder) << error;
  RecordedRun run;
  run.seed = 9;
  run.save = "abc";
  ASSERT_TRUE(recorder->Start(run, "cakeshop --headless ...", &error)) << error;
  recorder->Attach(world);

  ui::SetScreenSize(world, {1080, 1920});
  world.Static<Screen>().dpiScale = 2.0f;
  const glm::vec2 pressed(101.3f, 7.77f);
  input.Push({InputEvent::Type::PointerDown, pressed});
  InputEvent text(InputEvent::Type::Text);
  text.text = "a b#";
  input.Push(text);
  InputEvent key(InputEvent::Type::KeyDown);
  key.key = 233;
  input.Push(key);
  InputEvent touch(InputEvent::Type::TouchUp, {3, 4});
  touch.finger = 2;
  input.Push(touch);
  net.Answer(NetStatus::NoConnection, NetLink::None);
  recorder->Frame(world, 0.02f);
  world.Frame(0.02f);
  // The arguments are focus, then minimised. The first call changes just the focus and the second
  // just the minimised state, so two lines are expected, not four; both follow frame 0's input and
  // come before the next frame line.
  recorder->WindowState(false, false);
  recorder->WindowState(false, true);
  recorder->Frame(world, 0.5f);  // same screen: no window line
  world.Frame(0.5f);
  // A change of density alone, with the same width and height, is enough for a new window line,
  // which lands in frame 2.
  world.Static<Screen>().dpiScale = 1.5f;
  recorder->Frame(world, 1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  ASSERT_TRUE(recorder->Finish(&error)) << error;

  auto events = LoadScript(path, &error);
  ASSERT_TRUE(events) << error;
  std::vector<Verb> verbs;
  for (const ScriptEvent& e : *events) verbs.push_back(e.verb);
  const std::vector<Verb> expected = {Verb::Recorded, Verb::Frame,   Verb::Window,    Verb::PointerDown,
                                      Verb::Text,     Verb::KeyDown, Verb::TouchUp,   Verb::Network,
                                      Verb::Focus,    Verb::Minimised, Verb::Frame,   Verb::Frame,
                                      Verb::Window};
  // The order is asserted first because the checks below pick events by index.
  ASSERT_EQ(verbs, expected);
  const std::vector<ScriptEvent>& e = *events;
  EXPECT_EQ(ParseRecordedRun(e[0].target, &error)->seed, 9u);
  EXPECT_EQ(e[1].seconds, 0.02f);
  EXPECT_EQ(e[2].width, 1080);
  EXPECT_EQ(e[2].density, 2.0f);
  // The file holds logical points; given the drawable's size, FromRecorded must return the very
  // floats pushed. 101.3 and 7.77 have no exact binary form, so a trip that rounds would show.
  EXPECT_EQ(PointerMapping::FromRecorded({e[3].pointX, e[3].pointY}, {1080, 1920}), pressed);
  EXPECT_EQ(e[4].target, "a b#");
  // Compared through KeyFromName, so the test does not depend on how the file spells the key.
  EXPECT_EQ(KeyFromName(e[5].target), 233);
  EXPECT_EQ(e[6].finger, 2);
  EXPECT_EQ(e[7].status, static_cast<int>(NetStatus::NoConnection));
  EXPECT_FALSE(e[8].on);
  EXPECT_TRUE(e[9].on);
  EXPECT_EQ(e[10].seconds, 0.5f);
  EXPECT_EQ(e[10].frame, 1);
  EXPECT_EQ(e[12].density, 1.5f);
  EXPECT_EQ(e[12].frame, 2);
}

TEST_F(RecorderTest, ASecondRecorderOfTheSameFileIsRefusedAndEmptiesNothing) {
  std::string error;
  auto first = Recorder::Open(path, &error);
  ASSERT_TRUE(first) << error;
  ASSERT_TRUE(first->Start(RecordedRun{}, "replay", &error)) << error;
  // The first recorder stays open to the end of the test. The size is taken after Start has run,
  // so that a refused Open which had already truncated the file would show.
  const auto size = fs::file_size(path);
  EXPECT_FALSE(Recorder::Open(path, &error));
  EXPECT_EQ(error, "--record: another copy of the game is recording into " + path);
  EXPECT_EQ(fs::file_size(path), size);
  // The folder "no" does not exist, so this fails for another reason than the lock and has its own
  // message.
  EXPECT_FALSE(Recorder::Open((dir / "no" / "rec.txt").string(), &error));
  EXPECT_TRUE(error.starts_with("--record: cannot write ")) << error;
}

}  // namespace
}  // namespace platform
