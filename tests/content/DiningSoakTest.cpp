// The shop at full house left to run: the tutorial done, all twelve tables bought and
// ten waiters hired, the kitchen kept busy by a script that taps the station every
// second (it starts the selected plate when idle and sends the cake when ready). No
// walker may be stuck on its way for more than 20 s, and every customer who came is
// queueing, seated, on the way, or gone. The suite plays ten game minutes; set
// CAKESHOP_SOAK_SECONDS (e.g. 3600) for a longer run.
#include "audio/SoundEffectControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kDefaultSeconds = 600;
constexpr double kLongestWalk = 20.0;  // seconds on the way without arriving

int SoakSeconds() {
  const char* asked = std::getenv("CAKESHOP_SOAK_SECONDS");
  const int seconds = asked ? std::atoi(asked) : 0;
  return seconds > 0 ? seconds : kDefaultSeconds;
}

TEST(DiningSoakTest, AFullHouseRunsWithNoWalkerStuckAndNoCustomerLost) {
  const fs::path dir = fs::temp_directory_path() / ("cakeshop-soak-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const int seconds = SoakSeconds();
  {
    std::ofstream script(dir / "busy.txt");
    for (int t = 1; t < seconds; ++t) script << t << " tap Kitchen/Stations/Station0\n";
  }
  std::string command = std::string("ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                        CAKESHOP_BINARY + " --headless --debug --seconds " + std::to_string(seconds) + " --save " +
                        (dir / "save.db").string() + " --script " + (dir / "busy.txt").string() +
                        " --dump-state " + (dir / "end.json").string() +
                        " --set GuideStep=7 --set UnlockTableNumber=12 --set AddServerNumber=10";
  for (int level = 0; level <= 10; ++level) command += " --set Table" + std::to_string(level) + "=1";
  command += " 2>" + (dir / "log.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(dir / "log.txt").rdbuf();
  const json dump = json::parse(std::ifstream(dir / "end.json"));
  fs::remove_all(dir);

  EXPECT_LT(dump["crowd"]["longest_walk"].get<double>(), kLongestWalk);

  std::map<int, int> states;
  int waiters = 0, tables = 0, eatingNoises = 0;
  for (const json& o : dump["objects"]) {
    if (o["components"].contains("SoundEffectControl"))
      eatingNoises = o["components"]["SoundEffectControl"]["played"][SoundEffectControl::kEating].get<int>();
    if (o["components"].contains("CustomerAi")) states[o["components"]["CustomerAi"]["state"].get<int>()]++;
    if (o["components"].contains("ServerScript")) ++waiters;
    if (o["components"].contains("DinnerTable") && o["active"].get<bool>()) ++tables;
  }
  EXPECT_EQ(waiters, 10);
  EXPECT_EQ(tables, 12);
  int alive = 0;
  for (const auto& [state, count] : states) alive += count;
  const json& stats = dump["stats"];
  EXPECT_EQ(stats["customers_spawned"].get<int>(), stats["customers_left"].get<int>() + alive);
  // A busy shop: the waiters served, the customers ate, and many came and went.
  EXPECT_GT(stats["served_by_waiter"].get<int>(), 0);
  EXPECT_GT(stats["meals"].get<int>(), 0);
  EXPECT_GT(stats["customers_left"].get<int>(), 0);
  // The script never leaves the kitchen: the meals' noise starts there all the same.
  EXPECT_GT(eatingNoises, 0);
  std::cout << "soak of " << seconds << " s: " << stats["meals"] << " meals, " << stats["customers_spawned"]
            << " customers came, " << stats["customers_left"] << " left, longest walk "
            << dump["crowd"]["longest_walk"] << " s\n";
}

}  // namespace
