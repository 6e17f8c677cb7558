// The first cake of a new game, end to end in the real program: a script taps a
// plate and the station, waits for the cake, sends it off, looks into the dining
// room and slides the line-up, and the state dumps taken on the way show each
// step as the player would see it.
#include "audio/SoundEffectControl.h"
#include "kitchen/TableScript.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The script and the moments it dumps. The tartlets (plate 2: three small cakes) land
// 1.0 s after the station tap and count down 5.3 s, which the 1/60 s headless frames
// stretch to about 6.4 s: ready by 9.4 s.
constexpr const char* kScript = R"(
0.5   dump  {dir}/start.json
1.0   tap   Kitchen/Plates/Plate2
1.5   dump  {dir}/selected.json
2.0   tap   Kitchen/Stations/Station0
2.1   dump  {dir}/started.json
3.3   dump  {dir}/landed.json
4.5   dump  {dir}/topping.json
10.5  dump  {dir}/ready.json
11.0  tap   Kitchen/Stations/Station0
12.5  dump  {dir}/sent.json
13.0  tap-ui UI/ViewButton
13.5  dump  {dir}/dining.json
14.0  tap-ui UI/ViewButton
14.5  drag  Kitchen/Table -200 0 0.3
14.9  drag  Kitchen/Table -200 0 0.3   # a finger crosses the screen at most: the whole way takes strokes
15.3  drag  Kitchen/Table -200 0 0.3
15.5  dump  {dir}/left.json
16.0  drag  Kitchen/Table 200 0 0.3
16.4  drag  Kitchen/Table 200 0 0.3
16.8  drag  Kitchen/Table 200 0 0.3
17.0  dump  {dir}/back.json
17.2  drag  Kitchen/Table -100 0 0.2
17.6  dump  {dir}/short.json
)";
constexpr const char* kSeconds = "18";

std::string Replace(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

class KitchenFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("cakeshop-flow-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "flow.txt") << Replace(kScript, "{dir}", dir.string());
    const std::string command = std::string("ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                CAKESHOP_BINARY + " --headless --seconds " + kSeconds + " --save " +
                                (dir / "save.db").string() + " --script " + (dir / "flow.txt").string() +
                                " --dump-state " + (dir / "end.json").string() + " 2>" + (dir / "log.txt").string();
    exitCode = std::system(command.c_str());
    for (const char* name : {"start", "selected", "started", "landed", "topping", "ready", "sent", "dining", "left",
                             "back", "short", "end"}) {
      std::ifstream in(dir / (std::string(name) + ".json"));
      if (in) dumps[name] = json::parse(in);
    }
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }

  void SetUp() override {
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(dumps.size(), 12u) << "a dump is missing; the program said:\n"
                                 << std::ifstream(dir / "log.txt").rdbuf();
  }

  // The state of `component` on the object at `path` in dump `moment`; null when absent.
  static json Component(const std::string& moment, const std::string& path, const std::string& component) {
    for (const json& o : dumps.at(moment)["objects"])
      if (o["path"] == path && o["components"].contains(component)) return o["components"][component];
    return nullptr;
  }
  static bool Listed(const std::string& moment, const std::string& path) {
    for (const json& o : dumps.at(moment)["objects"])
      if (o["path"] == path) return true;
    return false;
  }
  static json Station(const std::string& moment) { return Component(moment, "Kitchen/Stations/Station0", "CakePlate"); }
  static json Manager(const std::string& moment) { return Component(moment, "GameManager", "GameManager"); }
  static json Guide(const std::string& moment) { return Component(moment, "UI", "Guide"); }
  static json Played(const std::string& moment) {
    return Component(moment, "SoundEffectControl", "SoundEffectControl")["played"];
  }
  static int SoundsHandedOut(const std::string& moment) {
    return Component(moment, "SoundEffectControl", "SoundEffectControl")["Currindex"].get<int>();
  }

  static inline fs::path dir;
  static inline int exitCode = -1;
  static inline std::map<std::string, json> dumps;
};

TEST_F(KitchenFlowTest, TheTutorialFollowsThePlayerThroughItsFirstSteps) {
  struct Step {
    const char* moment;
    int guideStep;
    json shown;  // hint pictures on, by index
  };
  const Step steps[] = {
      {"start", 0, {0}},      // a new game shows hint 0
      {"started", 1, json::array()},  // starting a cake ends step 1
      {"ready", 1, {0}},      // the countdown's end shows hint 0 again
      {"sent", 2, {1}},       // sending the cake: step 3 points at the view button
      {"dining", 3, {2}},     // the view switch: step 4, pick the cake up
      {"end", 3, {2}},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(dumps.at(s.moment)["saved"]["GuideStep"], s.guideStep) << s.moment;
    EXPECT_EQ(Guide(s.moment)["shown"], s.shown) << s.moment;
  }
}

TEST_F(KitchenFlowTest, TheStationGoesFromIdleToCookingToReadyAndBack) {
  const std::pair<const char*, int> states[] = {{"start", 0}, {"selected", 0}, {"started", 1}, {"landed", 1},
                                                {"topping", 1}, {"ready", 2}, {"sent", 0}};
  for (const auto& [moment, state] : states) EXPECT_EQ(Station(moment)["state"], state) << moment;
  EXPECT_EQ(Station("started")["CurrCake"], "Cake");
  EXPECT_EQ(Station("started")["kind"], 2);
  // The countdown starts when the last small cake has landed, for the tartlets' 5.3 s.
  EXPECT_FLOAT_EQ(Station("started")["Alltime"].get<float>(), 0.0f);
  EXPECT_NEAR(Station("landed")["Alltime"].get<float>(), 5.3f, 1e-5f);
  EXPECT_GE(Station("ready")["WaitTime"].get<float>(), Station("ready")["Alltime"].get<float>());
  EXPECT_EQ(Station("sent")["CurrCake"], nullptr);
}

TEST_F(KitchenFlowTest, TheRingFillsWhileTheCakeIsMadeAndTheSparkleShowsWhenReady) {
  struct Moment {
    const char* name;
    bool ring, sparkle;
  };
  const Moment moments[] = {{"start", false, false},  {"started", false, false}, {"landed", true, false},
                            {"topping", true, false}, {"ready", false, true},    {"sent", false, false}};
  for (const Moment& m : moments) {
    EXPECT_EQ(Station(m.name)["ring"]["shown"], m.ring) << m.name;
    EXPECT_EQ(Station(m.name)["sparkle"], m.sparkle) << m.name;
  }
  // The ring shows the part of the countdown gone by, a full turn once ready, and is reset when the cake is sent.
  for (const char* moment : {"landed", "topping", "ready"}) {
    const json station = Station(moment);
    const double gone = station["WaitTime"].get<double>() / station["Alltime"].get<double>();
    EXPECT_NEAR(station["ring"]["angle"].get<double>(), gone * 360.0, 1e-3) << moment;
  }
  EXPECT_GT(Station("landed")["ring"]["angle"].get<double>(), 0.0);
  EXPECT_GT(Station("topping")["ring"]["angle"], Station("landed")["ring"]["angle"]);
  EXPECT_GE(Station("ready")["ring"]["angle"].get<double>(), 360.0);
  EXPECT_EQ(Station("started")["ring"]["angle"], 0.0);
  EXPECT_EQ(Station("sent")["ring"]["angle"], 0.0);
}

TEST_F(KitchenFlowTest, TheTappedPlateLeavesTheRowAndTheNextOneIsSelected) {
  EXPECT_EQ(Manager("start")["Curr_ChoseCake"], "Kitchen/Plates/Plate0");
  EXPECT_EQ(Manager("selected")["Curr_ChoseCake"], "Kitchen/Plates/Plate2");
  EXPECT_EQ(Component("selected", "Kitchen/Plates/Plate2", "Outline")["enabled"], true);
  EXPECT_EQ(Component("selected", "Kitchen/Plates/Plate0", "Outline")["enabled"], false);

  const json row = Manager("started")["Cake_WaitMade"];
  EXPECT_EQ(row, json({"Kitchen/Plates/Plate0", "Kitchen/Plates/Plate1", "Kitchen/Plates/Plate3"}));
  EXPECT_EQ(Manager("started")["Curr_ChoseCake"], nullptr);
  // A second later plate 0 is selected; the empty plate has reached the display by 4 s.
  EXPECT_EQ(Manager("landed")["Curr_ChoseCake"], "Kitchen/Plates/Plate0");
  EXPECT_TRUE(Listed("landed", "Kitchen/Plates/Plate2"));
  EXPECT_FALSE(Listed("topping", "Kitchen/Plates/Plate2"));
}

TEST_F(KitchenFlowTest, TheSmallCakesLandThenAreToppedWithTheirSounds) {
  const json landed = Component("landed", "Cake", "CakeAnimation_Small");
  ASSERT_FALSE(landed.is_null());
  EXPECT_EQ(landed["times"], 3);
  // Each sound takes the next pooled object: one flight sound per small cake, a dollop
  // sound each, and a pop for each tartlet's first decoration (the others land quietly).
  EXPECT_GE(SoundsHandedOut("landed"), 3);
  EXPECT_EQ(SoundsHandedOut("ready"), 3 + 3 + 3);
  // Between sending the cake and the view switch only the switch's chime plays, and
  // the dining camera's slide loop starts as the room first shows.
  EXPECT_EQ(SoundsHandedOut("dining") - SoundsHandedOut("sent"), 2);
}

TEST_F(KitchenFlowTest, EachSoundIsCountedUnderItsClip) {
  using S = SoundEffectControl;
  // The station's tap flies the three tartlets in, each with its flight sound; they are
  // topped with a dollop and a pop each; sending plays nothing; each view switch chimes,
  // and the dining camera's slide loop starts once, as the room first shows.
  std::vector<int> made(S::kSoundCount, 0);
  made[S::kCakeFlight] = 3;
  made[S::kDollop] = 3;
  made[S::kDecorationLands] = 3;
  std::vector<int> oneSwitch = made, twoSwitches = made;
  oneSwitch[S::kViewSwitch] = 1;
  oneSwitch[S::kCameraSlide] = 1;
  twoSwitches[S::kViewSwitch] = 2;
  twoSwitches[S::kCameraSlide] = 1;
  const std::pair<const char*, std::vector<int>> counts[] = {
      {"started", std::vector<int>(S::kSoundCount, 0)}, {"ready", made}, {"sent", made},
      {"dining", oneSwitch}, {"left", twoSwitches}};
  for (const auto& [moment, expected] : counts) EXPECT_EQ(Played(moment), json(expected)) << moment;
  EXPECT_EQ(Played("landed")[S::kCakeFlight], 3) << "all three in flight by the landing";
}

TEST_F(KitchenFlowTest, TheFinishedCakeStandsOnCounterSlotZero) {
  EXPECT_EQ(Component("ready", "Dining/Counter/Slot0", "CakeAnchor")["Cake"], nullptr);
  const json slot = Component("sent", "Dining/Counter/Slot0", "CakeAnchor");
  ASSERT_TRUE(slot["Cake"].is_string());
  EXPECT_EQ(slot["locked"], false);
  const std::string plate = slot["Cake"];
  const json cake = Component("sent", plate + "/Cake", "CakeAnimation_Small");
  ASSERT_FALSE(cake.is_null()) << plate;
  EXPECT_EQ(cake["MoneyIndex"], 2);
  for (int i = 1; i < 6; ++i)
    EXPECT_EQ(Component("sent", "Dining/Counter/Slot" + std::to_string(i), "CakeAnchor")["Cake"], nullptr) << i;

  const json stats = dumps.at("end")["stats"];
  EXPECT_EQ(stats["cakes_started"], 1);
  EXPECT_EQ(stats["cakes_sent"], 1);
  EXPECT_EQ(stats["cakes_on_counter"], 1);
}

TEST_F(KitchenFlowTest, TheViewButtonOpensTheDiningRoom) {
  EXPECT_EQ(dumps.at("sent")["view"], "kitchen");
  EXPECT_EQ(dumps.at("dining")["view"], "dining");
  EXPECT_EQ(Manager("dining")["main"], false);
  EXPECT_EQ(dumps.at("left")["view"], "kitchen");
}

TEST_F(KitchenFlowTest, DraggingTheTableSlidesTheRowNoFurtherThanItsLimits) {
  EXPECT_FLOAT_EQ(Component("left", "Kitchen/Table", "TableScript")["offset"].get<float>(), -7.2f);
  EXPECT_FLOAT_EQ(Component("back", "Kitchen/Table", "TableScript")["offset"].get<float>(), 0.0f);
}

TEST_F(KitchenFlowTest, AScriptedDragCarriesTheRowTheWholeWayItsFingerWent) {
  // 100 pixels, as "Mouse X" (a tenth of a pixel) times the table's speed and factor: the
  // last frame's move counts too, since the finger lifts only on the frame after it.
  const json table = Component("short", "Kitchen/Table", "TableScript");
  const float expected = -100.0f * platform::Input::kMouseAxisScale * table["speed"].get<float>() * TableScript::kDragFactor;
  EXPECT_NEAR(table["offset"].get<float>(), expected, 1e-4f);
}

}  // namespace
