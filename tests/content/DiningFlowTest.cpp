// A new game played through the whole tutorial in the real program: the first cake
// made and sent, picked up at the counter and served by hand to the seated
// customers, their meal, the money they leave tapped and paid with the level bar,
// the first waiter hired for nothing, who then cleans the table and serves the
// next cake, and the first table marker bought with the money earned. The state
// dumps taken on the way show each step as the player would see it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The player's taps are docs/play-the-tutorial.txt, the script the README shows; the
// moments to look at are dumps merged in by time. With seed 1 the first customer sits
// at table 0 before 18 s, and the meal it shares with those who join it is over by
// 45 s; the second cake, brought before 96 s, is still being eaten at 100 s. The
// cupcakes pay 100 at level 0, which fills the first level's bar: the level rises on
// the frame after the coins land.
constexpr const char* kPlay = CAKESHOP_SOURCE_DIR "/docs/play-the-tutorial.txt";
constexpr std::pair<double, const char*> kDumps[] = {
    {13.5, "selected"}, {18.1, "served"}, {19.9, "step5-due"}, {20.1, "step5"}, {30.0, "eating"},
    {45.0, "ate"},      {60.1, "tapped"}, {61.8, "paying"},     {62.0, "paid"}, {66.1, "hired"},
    {80.0, "cleaned"},  {100.0, "second"}, {111.1, "bought"}};
constexpr const char* kSeconds = "112";

// The program to play: CAKESHOP_PROGRAM when set, a command line such as the browser
// build's program for node ("node --no-experimental-fetch build-web/node/cakeshop.js"),
// whose walkers take other paths but must keep every rule checked here; else the native one.
std::string Program() {
  const char* program = std::getenv("CAKESHOP_PROGRAM");
  return program && *program ? program : CAKESHOP_BINARY;
}

// The play script's lines with a dump line for each moment, in the order of their times.
std::string FlowScript(const fs::path& dir) {
  std::vector<std::pair<double, std::string>> lines;
  std::ifstream play(kPlay);
  for (std::string line; std::getline(play, line);) {
    std::istringstream words(line);
    double at = 0.0;
    if (line.empty() || line[0] == '#' || !(words >> at)) continue;
    lines.emplace_back(at, line);
  }
  for (const auto& [at, name] : kDumps)
    lines.emplace_back(at, std::to_string(at) + " dump " + (dir / (std::string(name) + ".json")).string());
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [at, line] : lines) text += line + "\n";
  return text;
}

class DiningFlowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = fs::temp_directory_path() / ("cakeshop-dining-flow-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "flow.txt") << FlowScript(dir);
    const std::string command = std::string("ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                                Program() + " --headless --seconds " + kSeconds + " --save " +
                                (dir / "save.db").string() + " --script " + (dir / "flow.txt").string() + " 2>" +
                                (dir / "log.txt").string();
    exitCode = std::system(command.c_str());
    for (const auto& [at, name] : kDumps) {
      std::ifstream in(dir / (std::string(name) + ".json"));
      if (in) dumps[name] = json::parse(in);
    }
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }

  void SetUp() override {
    ASSERT_EQ(exitCode, 0) << Program() << " failed; it said:\n" << std::ifstream(dir / "log.txt").rdbuf();
    ASSERT_EQ(dumps.size(), std::size(kDumps)) << "a dump is missing; the program said:\n"
                                                  << std::ifstream(dir / "log.txt").rdbuf();
  }

  static json Component(const std::string& moment, const std::string& path, const std::string& component) {
    for (const json& o : dumps.at(moment)["objects"])
      if (o["path"] == path && o["components"].contains(component)) return o["components"][component];
    return nullptr;
  }
  static json Saved(const std::string& moment, const std::string& key) { return dumps.at(moment)["saved"][key]; }
  static int Stat(const std::string& moment, const std::string& name) {
    return dumps.at(moment)["stats"][name].get<int>();
  }
  static json Table0(const std::string& moment) { return Component(moment, "Dining/Tables/Table0", "DinnerTable"); }
  static json Service(const std::string& moment) { return Component(moment, "ServerManger", "ServerManger"); }
  static int GuideStep(const std::string& moment) {
    return Component(moment, "UI", "Guide")["GuideStep"].get<int>();
  }
  static size_t LineUp(const std::string& moment) {
    return Component(moment, "GameManager", "GameManager")["Cake_WaitMade"].size();
  }
  static bool Active(const std::string& moment, const std::string& path) {
    for (const json& o : dumps.at(moment)["objects"])
      if (o["path"] == path) return o["active"].get<bool>();
    return false;
  }
  // States of every customer in the dump, in the order listed.
  static std::map<int, int> CustomerStates(const std::string& moment) {
    std::map<int, int> states;
    for (const json& o : dumps.at(moment)["objects"])
      if (o["components"].contains("CustomerAi")) states[o["components"]["CustomerAi"]["state"].get<int>()]++;
    return states;
  }

  static inline fs::path dir;
  static inline int exitCode = -1;
  static inline std::map<std::string, json> dumps;
};

TEST_F(DiningFlowTest, TheFirstCakeIsPickedUpAtTheCounterAndServedByHand) {
  EXPECT_EQ(Service("selected")["CurrCake"], "Dining/Counter/Slot0");
  EXPECT_EQ(GuideStep("selected"), 4);

  // The tap on the table sends the cake on its flight: the slot is free at once, the
  // table is claimed, and its customer is already seated.
  const json served = Table0("served");
  EXPECT_EQ(Stat("served", "served_by_hand"), 1);
  EXPECT_TRUE(served["Lock"].get<bool>());
  EXPECT_FALSE(served["Customers"].empty());
  EXPECT_EQ(Component("served", "Dining/Counter/Slot0", "CakeAnchor")["Cake"], nullptr);
  EXPECT_EQ(Service("served")["CurrCake"], nullptr);

  // Landed within its second of flight; the tutorial's next step comes two seconds after the tap.
  EXPECT_NE(Table0("step5-due")["Cake"], nullptr);
  EXPECT_EQ(GuideStep("step5-due"), 4);
  EXPECT_EQ(GuideStep("step5"), 5);
}

TEST_F(DiningFlowTest, TheMealIsSharedByTheSeatedCustomersAndLeavesMoney) {
  // The clock runs by seconds times seated customers: faster than the time passed.
  const json eating = Table0("eating");
  EXPECT_GT(eating["time"].get<float>(), 30.0f - 19.0f);
  EXPECT_LT(eating["time"].get<float>(), 60.0f);
  EXPECT_GE(eating["Customers"].size(), 2u);

  const json ate = Table0("ate");
  EXPECT_EQ(Stat("ate", "meals"), 1);
  EXPECT_EQ(ate["Cake"], nullptr);
  EXPECT_TRUE(ate["Customers"].empty());
  EXPECT_TRUE(ate["NeedClean"].get<bool>());
  ASSERT_EQ(ate["Moneys"].size(), 1u);
  EXPECT_EQ(ate["Moneys"][0], "ItemManager/Money");
  EXPECT_EQ(Component("ate", "ItemManager/Money", "MoneyScript")["AddMoney"], 100.0);
  EXPECT_EQ(Service("ate")["Table_NeedClean"]["names"], json::array({"Dining/Tables/Table0"}));
  EXPECT_GT(Stat("ate", "customers_left") + CustomerStates("ate")[4], 0);
}

TEST_F(DiningFlowTest, TheMoneyIsPaidWhenTheLastCoinLandsAndFillsTheLevelBar) {
  EXPECT_TRUE(Table0("tapped")["Moneys"].empty());
  EXPECT_FALSE(Active("tapped", "ItemManager/Money"));
  EXPECT_EQ(Stat("tapped", "money_collected"), 1);

  EXPECT_EQ(Saved("paying", "PlayerMoney"), nullptr);  // never written yet: still the new game's 0
  EXPECT_EQ(Stat("paying", "money_paid"), 0);

  EXPECT_EQ(Saved("paid", "PlayerMoney"), 100.0);
  EXPECT_EQ(Stat("paid", "money_paid"), 1);
  // 100 fills level 0's bar: the next frame empties it, raises the level and gives a free plate.
  EXPECT_EQ(Saved("paid", "CurrLevel"), 1);
  EXPECT_EQ(Saved("paid", "Progress"), 0.0);
  EXPECT_EQ(Saved("paid", "AddplateNumber"), 1);
  EXPECT_EQ(LineUp("paid"), LineUp("paying") + 1);
  const json popup = Component("paid", "UI/LevelUp", "UulockUi");
  EXPECT_TRUE(popup["shown"].get<bool>());
  EXPECT_EQ(popup["CurrItem"], "UI/LevelUp/Item/Picture0");
}

TEST_F(DiningFlowTest, TheFreeFirstWaiterEndsTheTutorialCleansAndServesTheNextCake) {
  EXPECT_EQ(Saved("hired", "AddServerNumber"), 1);
  EXPECT_EQ(Saved("hired", "PlayerMoney"), 100.0);  // the first waiter is free
  EXPECT_EQ(GuideStep("hired"), 7);
  EXPECT_EQ(Component("hired", "Waiter", "ServerScript")["state"], 6);  // sent at once to clean table 0

  const json cleaned = Table0("cleaned");
  EXPECT_FALSE(cleaned["NeedClean"].get<bool>());
  EXPECT_FALSE(cleaned["Lock"].get<bool>());
  EXPECT_EQ(LineUp("cleaned"), LineUp("hired") + 1);  // every cleaning adds a plate to the line-up

  // New customers sat down, and the waiter brought them the second cake.
  const json second = Table0("second");
  EXPECT_EQ(Stat("second", "served_by_waiter"), 1);
  EXPECT_NE(second["Cake"], nullptr);
  EXPECT_FALSE(second["Customers"].empty());
}

TEST_F(DiningFlowTest, TheFirstTableMarkerIsBoughtWithTheMoneyEarned) {
  EXPECT_TRUE(Active("second", "Dining/Markers/Table1"));
  EXPECT_FALSE(Active("second", "Dining/Tables/Table1"));

  EXPECT_EQ(Saved("bought", "PlayerMoney"), 0.0);
  EXPECT_EQ(Saved("bought", "UnlockTableNumber"), 2);
  EXPECT_EQ(Saved("bought", "Table0"), 1);
  EXPECT_TRUE(Active("bought", "Dining/Tables/Table1"));
  EXPECT_TRUE(Active("bought", "Dining/Markers/Table2"));
  EXPECT_EQ(Stat("bought", "purchases"), 2);
}

}  // namespace
