// The path bench as the program runs it: its own scene, named by --scene, quiet on
// stderr, with the bench's path in the state dump; and --demo as the short name of
// --scene demo.
#include "app/ProgramFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

using namespace program_test;
namespace fs = std::filesystem;
using nlohmann::json;

class PathBenchProgramTest : public ProgramFixture {};

TEST_F(PathBenchProgramTest, TheBenchRunsHeadlessAndDumpsItsPath) {
  const fs::path dump = dir / "bench.json";
  Result r = Headless({"--scene", "path-bench", "--dump-state", dump.string()}, "16");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "") << "laying the climbing path writes nothing to the log";

  const json state = json::parse(ReadFile(dump));
  auto bench = Object(state, "PathBench/Bench");
  ASSERT_TRUE(bench) << state.dump().substr(0, 400);
  EXPECT_FALSE(Object(state, "Kitchen/Stations/Station0")) << "the bench's scene holds no kitchen";
  const json& point = bench->at("components").at("DebugPoint");
  EXPECT_EQ(point.at("obj"), "PathBench/Marker");
  const json& points = point.at("points");
  ASSERT_EQ(points.size(), 720u);
  // The bench stands at (0, 1, 0): the first point in front of it and 0.2 below, the
  // last ring point on the fourth circle, the spiral 0.6 above.
  EXPECT_EQ(points[0], json::array({0.0, 0.8, 1.06}));
  EXPECT_EQ(points[287][1], 1.4);
  EXPECT_EQ(points[288], json::array({0.0, 1.6, 0.96}));
  EXPECT_EQ(point.at("center"), json::array({0.0, 1.6, 0.0}));
  EXPECT_TRUE(state.contains("stats")) << "the dump has the game's shape";
}

TEST_F(PathBenchProgramTest, DemoIsTheShortNameOfTheDemoScene) {
  const fs::path a = dir / "a.json", b = dir / "b.json";
  ASSERT_EQ(Headless({"--demo", "--dump-state", a.string()}, "2").code, 0);
  ASSERT_EQ(Headless({"--reset", "--scene", "demo", "--dump-state", b.string()}, "2").code, 0);
  const std::string first = ReadFile(a);
  EXPECT_NE(first.find("Demo/Boxes/Box0"), std::string::npos);
  EXPECT_EQ(ReadFile(b), first);
}

}  // namespace
