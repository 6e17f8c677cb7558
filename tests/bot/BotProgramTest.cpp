// The program with --bot: a new game played headless through the tutorial and on,
// repeatable by seed, alongside a script.
#include "app/ProgramFixture.h"

namespace program_test {
namespace {

class BotProgramTest : public ProgramFixture {
 protected:
  json PlayBot(const std::string& seconds, const std::string& seed, std::vector<std::string> extra = {}) {
    const fs::path dump = dir / ("bot-" + seed + "-" + std::to_string(dumps_++) + ".json");
    std::vector<std::string> args{"--reset", "--bot", "--seed", seed, "--dump-state", dump.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    Result r = Headless(args, seconds.c_str());
    EXPECT_EQ(r.code, 0) << r.err;
    last_ = ReadFile(dump);
    return json::parse(last_);
  }
  std::string last_;

 private:
  int dumps_ = 0;
};

TEST_F(BotProgramTest, ANewGameFinishesTheTutorialServesByHandCollectsAndBuys) {
  const json d = PlayBot("240", "1");
  EXPECT_EQ(d.at("saved").at("GuideStep"), 7);
  const json& stats = d.at("stats");
  EXPECT_GE(stats.at("served_by_hand").get<int>(), 1);
  EXPECT_GE(stats.at("money_collected").get<int>(), 3);
  // The tutorial's free waiter and at least one thing paid for.
  EXPECT_GE(stats.at("purchases").get<int>(), 2);
  EXPECT_GE(d.at("saved").at("UnlockTableNumber").get<int>(), 2);

  const json& bot = d.at("bot");
  EXPECT_LE(bot.at("recent").size(), 8u);
  EXPECT_GT(bot.at("counts").at("send_cake").get<int>(), 3);
  // Each action is one press, and nothing but the bot pressed.
  EXPECT_EQ(d.at("presses"), bot.at("actions"));
  for (const json& a : bot.at("recent")) {
    EXPECT_TRUE(a.contains("time") && a.contains("do") && a.contains("what") && a.contains("at")) << a;
  }
}

TEST_F(BotProgramTest, TheSameSeedGivesTheSameDumpByteForByteAnotherSeedOtherActions) {
  PlayBot("90", "5");
  const std::string first = last_;
  PlayBot("90", "5");
  EXPECT_EQ(last_, first);
  const json other = PlayBot("90", "6");
  EXPECT_NE(other.at("bot").at("recent"), json::parse(first).at("bot").at("recent"));
}

TEST_F(BotProgramTest, AScriptsLinesRunBesideTheBot) {
  const fs::path script = dir / "beside.txt";
  const fs::path early = dir / "early.json";
  // The script presses once and writes a dump of its own.
  WriteFile(script, "20.0 tap-screen 20 940\n30.0 dump " + early.string() + "\n");
  const json d = PlayBot("60", "2", {"--script", script.string()});
  ASSERT_TRUE(fs::exists(early));
  EXPECT_GE(json::parse(ReadFile(early)).at("time").get<double>(), 30.0);
  EXPECT_GT(d.at("bot").at("actions").get<int>(), 10);
  EXPECT_EQ(d.at("presses").get<int>(), d.at("bot").at("actions").get<int>() + 1);
}

TEST_F(BotProgramTest, TheBotPlaysOnlyTheGame) {
  Result r = Headless({"--bot", "--scene", "demo"}, "1");
  EXPECT_EQ(r.code, kBadUsage);
  ExpectOneLine(r.err);
}

}  // namespace
}  // namespace program_test
