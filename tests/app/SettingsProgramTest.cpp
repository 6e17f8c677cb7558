// The settings as the program runs them: a script drags the music slider of the
// real panel through the pointer, the values are saved and there at the next start,
// and erasing the progress (--reset, or E with --debug) leaves them.
#include "app/ProgramFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace program_test;
namespace fs = std::filesystem;
using nlohmann::json;

class SettingsProgramTest : public ProgramFixture {
 protected:
  // A headless run of `seconds` with `script`, its dump.
  json RunScript(const std::string& script, std::vector<std::string> extra = {}, const char* seconds = "1.5") {
    const fs::path file = dir / "settings.txt";
    WriteFile(file, script);
    const fs::path dump = dir / "settings.json";
    extra.insert(extra.end(), {"--script", file.string(), "--dump-state", dump.string()});
    last = Headless(extra, seconds);
    EXPECT_EQ(last.code, 0) << last.err;
    return last.code == 0 ? json::parse(ReadFile(dump)) : json::object();
  }
  static json Panel(const json& dump) {
    auto o = Object(dump, "UI/Settings");
    return o ? o->at("components").at("SettingsPanel") : json();
  }

  Result last;
};

TEST_F(SettingsProgramTest, AScriptDragsTheMusicSliderAndTheValueIsThereAtTheNextStart) {
  const json dump = RunScript(
      "0.3 tap-ui UI/Settings/Gear\n"
      "0.6 drag-ui UI/Settings/Panel/Music 0.9 0.5 0.3 0.5 0.4\n");
  EXPECT_EQ(last.err, "");
  const json panel = Panel(dump);
  EXPECT_EQ(panel.at("open"), true);
  const int music = panel.at("MusicVolume").get<int>();
  EXPECT_NEAR(music, 30, 2) << "let go at 30 % of the slider's width, the knob's track a little inside it";
  EXPECT_EQ(dump.at("saved").at("MusicVolume"), music);
  EXPECT_FALSE(dump.at("saved").contains("EffectsVolume")) << "an untouched setting is not written";

  const json next = RunScript("", {}, "0.1");
  EXPECT_EQ(Panel(next).at("MusicVolume"), music);
  EXPECT_EQ(Panel(next).at("open"), false) << "the panel starts closed";
}

// A closed panel's slider is not on the screen: the drag warns once and nothing moves.
TEST_F(SettingsProgramTest, ADragOnTheClosedPanelPressesNothing) {
  const json dump = RunScript("0.3 drag-ui UI/Settings/Panel/Music 0.9 0.5 0.1 0.5 0.4\n");
  EXPECT_NE(last.err.find("settings.txt:1: nothing pressed for 'UI/Settings/Panel/Music'"), std::string::npos)
      << last.err;
  EXPECT_EQ(std::count(last.err.begin(), last.err.end(), '\n'), 1) << last.err;
  EXPECT_EQ(Panel(dump).at("MusicVolume"), 80);
  EXPECT_EQ(dump.at("presses"), 0);
}

TEST_F(SettingsProgramTest, ResetAndTheEraseKeyKeepTheSettingsAndEraseTheProgress) {
  struct Case {
    const char* name;
    std::vector<std::string> erase;  // the run that erases
    std::string script;
  };
  const Case cases[] = {
      {"--reset", {"--reset"}, ""},
      {"E with --debug", {"--debug"}, "0.3 key E\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Result r = Headless({"--reset", "--debug", "--set", "MusicVolume=30", "--set", "Vibration=0", "--set",
                         "PlayerMoney=500", "--set", "CurrLevel=3"},
                        "0");
    ASSERT_EQ(r.code, 0) << r.err;
    const json dump = RunScript(c.script, c.erase, "0.5");
    const json saved = dump.at("saved");
    EXPECT_EQ(saved.at("MusicVolume"), 30) << saved;
    EXPECT_EQ(saved.at("Vibration"), 0) << saved;
    EXPECT_FALSE(saved.contains("PlayerMoney")) << saved;
    EXPECT_FALSE(saved.contains("CurrLevel")) << saved;
    EXPECT_EQ(Panel(dump).at("Vibration"), false);
  }
}

// Without --debug the key is a stray press: nothing is erased.
TEST_F(SettingsProgramTest, TheEraseKeyWithoutDebugKeepsEverything) {
  Result r = Headless({"--reset", "--debug", "--set", "MusicVolume=30", "--set", "PlayerMoney=500"}, "0");
  ASSERT_EQ(r.code, 0) << r.err;
  const json saved = RunScript("0.3 key E\n", {}, "0.5").at("saved");
  EXPECT_EQ(saved.at("MusicVolume"), 30);
  EXPECT_EQ(saved.at("PlayerMoney"), 500.0);
}

}  // namespace
