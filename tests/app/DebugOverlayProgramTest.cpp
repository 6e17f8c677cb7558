// The developer's overlay as the program runs it: with --debug the hand follows the
// pointer and Space and J toggle the hand and the level-jump field; without it the
// overlay is not there at all and the same keys change nothing.
#include "app/ProgramFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace program_test;
namespace fs = std::filesystem;
using nlohmann::json;

class DebugOverlayProgramTest : public ProgramFixture {
 protected:
  // A run of 1 s that taps a point and presses Space and J.
  json Run(const std::vector<std::string>& extra) {
    const fs::path script = dir / "keys.txt";
    WriteFile(script,
              "0.2 tap-screen 120 700\n"
              "0.4 key Space\n"
              "0.6 key J\n");
    const fs::path dump = dir / "keys.json";
    std::vector<std::string> args{"--reset", "--script", script.string(), "--dump-state", dump.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Result r = Headless(args, "1");
    EXPECT_EQ(r.code, 0) << r.err;
    return json::parse(ReadFile(dump));
  }
};

TEST_F(DebugOverlayProgramTest, WithDebugTheKeysToggleTheHandAndTheField) {
  const json state = Run({"--debug"});
  auto overlay = Object(state, "UI/Debug");
  ASSERT_TRUE(overlay);
  const json& control = overlay->at("components").at("CanvasControl");
  EXPECT_EQ(control.at("hand"), false) << "Space hid the hand";
  EXPECT_EQ(control.at("jumpLevel"), true) << "J showed the field";
  auto hand = Object(state, "UI/Debug/Hand");
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->at("components").at("UiRect").at("anchoredPosition"), json::array({120.0, -700.0}))
      << "the hand stayed where the pointer last was";
}

TEST_F(DebugOverlayProgramTest, WithoutDebugNothingShowsAndTheKeysDoNothing) {
  const json plain = Run({});
  for (const json& o : plain.at("objects"))
    EXPECT_NE(o.at("path").get<std::string>().rfind("UI/Debug", 0), 0u) << o.at("path");
  EXPECT_FALSE(Object(plain, "UI/Debug"));
  // The rest of the game is the same run with or without the keys.
  const json quiet = [&] {
    const fs::path dump = dir / "quiet.json";
    const fs::path script = dir / "tap.txt";
    WriteFile(script, "0.2 tap-screen 120 700\n");
    Result r = Headless({"--reset", "--script", script.string(), "--dump-state", dump.string()}, "1");
    EXPECT_EQ(r.code, 0) << r.err;
    return json::parse(ReadFile(dump));
  }();
  EXPECT_EQ(plain.at("objects"), quiet.at("objects"));
}

}  // namespace
