// A headless run of a script with recorded frames: it runs those frames with their
// lengths (cut as a window's are), applies each frame's lines at its start, and
// ends with them unless --seconds asks for more.
#include "platform/app/App.h"

#include "platform/app/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/services/NetworkReachability.h"
#include "platform/store/Store.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// What each frame showed the game, read in its Update.
struct Seen {
  // The length after the cut, so a recorded 0.5 shows here as 0.333.
  float deltaTime;
  int fixedSteps;  // fixed steps run so far
  glm::ivec2 screen;
  float density;
  // In drawable pixels, not the script's logical ones.
  glm::vec2 pointer;
  bool held;
  NetStatus network;
  bool space;      // the key held
  int touches;
  // (-1, -1) when there is no touch.
  glm::vec2 touch;  // the first finger
};

class Watcher : public Behaviour {
 public:
  const char* ClassName() const override { return "Watcher"; }
  // Points at the fixture's list; it must be set before the first Update, which writes through it.
  std::vector<Seen>* frames = nullptr;

 protected:
  void FixedUpdate() override { ++steps_; }
  void Update() override {
    const Screen& screen = world().Static<Screen>();
    const Input& input = Input::Of(world());
    // The values stand in the order of Seen's fields, since the braces fill them by position.
    // Fixed steps run before Update, so steps_ already counts this frame's.
    frames->push_back({world().deltaTime(), steps_, {screen.width, screen.height}, screen.dpiScale,
                       input.mousePosition(), input.GetMouseButton(), NetworkReachability::Of(world()).status(),
                       input.GetKey(keys::Space), input.touchCount(),
                       input.touchCount() > 0 ? input.GetTouch(0).position : glm::vec2(-1.0f)});
  }

 private:
  int steps_ = 0;
};

class ReplayTest : public testing::Test {
 protected:

  // Runs `script` headless over a fresh store; false when Prepare refuses it.
  bool Replay(const std::string& script, std::optional<double> seconds, std::string* error) {
    const fs::path path = dir / "rec.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is on disk
    // before Prepare reads it.
    std::ofstream(path) << script;
    Options options;
    options.headless = true;
    options.seconds = seconds;
    options.scriptPath = path.string();
    GameHooks hooks;
    // Runs inside the App's lifetime, which ends within Replay, so the captured fixture and its
    // list outlive the Watcher.
    hooks.buildScene = [this](World& world) {
      world.CreateObject("Watcher")->AddComponent<Watcher>()->frames = &frames;
    };
    App app(options, hooks);
    if (!app.Prepare("", error)) return false;
    auto store = Store::OpenMemory();
    EXPECT_EQ(app.Run(*store), 0);
    return true;
  }

  TempFolder folder{"cakeshop-replay"};
  const fs::path& dir = folder.dir;
  // Replay appends and does not clear, so a test that replays twice must empty it in between.
  std::vector<Seen> frames;
};

TEST_F(ReplayTest, RecordedFramesRunWithTheirLengthsAndTheirLines) {
  std::string error;
  // The times in the first column add up the lengths as cut: 0.333 after the first frame, then
  // 0.333 + 0.01 = 0.343.
  ASSERT_TRUE(Replay("0 window 1080 1920 2\n"
                     "0 frame 0.5\n"                    // a stall: cut to the catch-up limit
                     "0 network NoConnection None\n"
                     "0.333 frame 0.01\n"
                     "0.333 pointer-down 270 480\n"
                     "0.343 frame 0.03\n"
                     "0.343 pointer-move 100.25 -10\n"
                     "0.343 pointer-up 100.25 -10\n"
                     "0.343 key-down Space\n"
                     "0.343 touch-down 4 10 20\n",
                     std::nullopt, &error))
      << error;
  ASSERT_EQ(frames.size(), 3u) << "the recorded frames and no more";
  EXPECT_FLOAT_EQ(frames[0].deltaTime, 0.333f);
  EXPECT_EQ(frames[0].fixedSteps, 16) << "0.333 s holds 16 steps of 0.02 s";
  EXPECT_EQ(frames[1].fixedSteps, 17) << "what was left, 0.013 s, and 0.01 s make one more";
  // The second frame left 0.023 - 0.02 = 0.003 s; with 0.03 s that makes 0.033 s, enough for one
  // step and not two.
  EXPECT_EQ(frames[2].fixedSteps, 18);
  EXPECT_EQ(frames[0].screen, glm::ivec2(1080, 1920));
  EXPECT_FLOAT_EQ(frames[0].density, 2.0f);
  EXPECT_EQ(frames[0].network, NetStatus::NoConnection) << "answered in its own frame";
  EXPECT_FALSE(frames[0].held);
  EXPECT_TRUE(frames[1].held);
  EXPECT_EQ(frames[1].pointer, glm::vec2(540, 960)) << "logical points on the recorded drawable";
  EXPECT_FALSE(frames[2].held);
  // Twice the logical point, as 540 logical pixels span the 1080 of the drawable: 100.25 gives
  // 200.5 and -10 gives -20, kept although it lies above the screen. The move and the release
  // share one frame, so Update sees the button already up.
  EXPECT_EQ(frames[2].pointer, glm::vec2(200.5f, -20.0f));
  EXPECT_FALSE(frames[1].space);
  EXPECT_TRUE(frames[2].space);
  EXPECT_EQ(frames[2].touches, 1);
  EXPECT_EQ(frames[2].touch, glm::vec2(20, 40));
}

TEST_F(ReplayTest, SecondsGoOnInSixtiethsAfterTheRecordedFrames) {
  std::string error;
  ASSERT_TRUE(Replay("0 frame 0.25\n0.25 frame 0.25\n", 1.0, &error)) << error;
  // The two recorded frames take 0.5 s, and the other 0.5 s of the one asked for holds 30 frames
  // of 1/60 s.
  ASSERT_EQ(frames.size(), 2u + 30u);
  EXPECT_FLOAT_EQ(frames[1].deltaTime, 0.25f);
  EXPECT_FLOAT_EQ(frames[2].deltaTime, 1.0f / 60.0f);
  EXPECT_EQ(frames[0].network, NetStatus::Connected) << "no network line: the headless checker";
  frames.clear();
  // After one frame 0.25 s have run, less than 0.3, so a second runs; at 0.5 s the limit is passed
  // and the third recorded frame is left out.
  ASSERT_TRUE(Replay("0 frame 0.25\n0.25 frame 0.25\n0.5 frame 0.25\n", 0.3, &error)) << error;
  EXPECT_EQ(frames.size(), 2u) << "--seconds ends it sooner";
}

TEST_F(ReplayTest, WithoutFramesAHeadlessRunStillNeedsSeconds) {
  std::string error;
  // A script without frame lines gives the run no end of its own, so Prepare refuses it.
  EXPECT_FALSE(Replay("1 key E\n", std::nullopt, &error));
  EXPECT_NE(error.find("--headless needs --seconds T"), std::string::npos) << error;
  // The frame line satisfies the need for an end, so this refusal comes from the key name, found
  // before any frame runs and reported with its line, 2.
  EXPECT_FALSE(Replay("0 frame 0.1\n0 key-down NoSuchKey\n", std::nullopt, &error));
  EXPECT_EQ(error, (dir / "rec.txt").string() + ":2: unknown key 'NoSuchKey'");
}

}  // namespace
}  // namespace platform
