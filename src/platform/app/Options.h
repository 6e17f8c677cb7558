#pragma once
// Options: the program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The longest run: a soak of a hundred game hours fits ten times over.
constexpr int kMaxSeconds = 1000 * 3600;
// The sides --window accepts, in screen points.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

struct Options {
  bool headless = false;            // no window, no sound, fixed 1/60 s frames, as fast as possible
  std::optional<double> seconds;    // game seconds to run, 0..kMaxSeconds (headless: required; window: quit after)
  uint64_t seed = 1;                // the world's random seed
  std::string savePath;             // empty: the default save
  bool reset = false;               // erase the progress (not the player's settings) before the start
  std::string scriptPath;           // timed input, see Script.h
  std::string dumpPath;             // JSON state at the end; "-" for stdout
  bool bot = false;                 // an automatic player
  std::string screenshotPath;       // render one frame to this PNG and quit
  std::string recordPath;           // window runs: write the play as a replayable script here
  std::string view;                 // "kitchen" or "dining"; empty: as the game starts
  int windowWidth = 0;              // window runs: the window's size in screen points,
  int windowHeight = 0;             //   kMinWindowSide..kMaxWindowSide each; 0: the default
  bool frameTimes = false;          // window runs: at the end, say how fast the frames came
  bool debug = false;               // debug keys and --set
  std::string scene = "game";       // which scene to run: one of kSceneNames
  std::vector<std::pair<std::string, std::string>> sets;  // --set KEY=VALUE, in order
  bool help = false;
  bool version = false;
};

// The scenes --scene may name: the game, the engine's demo room (tests of the program)
// and the bench that traces the icing nozzles' paths.
inline constexpr const char* kSceneNames[] = {"game", "demo", "path-bench"};

// Parses argv. On a bad command line returns nullopt and sets `error` to one line. An
// option's value may not look like an option ("--save --reset"): a file whose name
// starts with '-' is given as ./-name. --headless with a --script may leave out
// --seconds: the script's recorded frames may set the length (App::Prepare checks).
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error);

// The text of --help.
const char* UsageText();

}  // namespace platform
