/*
 * Turns the command line into an Options value, or into one line saying why it cannot. A single
 * pass over the arguments fills the options, with small parsers that accept a value only if the
 * whole text fits. Rules that join several options wait until the pass is over, so the order of
 * the arguments does not matter to them. Text from the command line is mostly passed through
 * log::Printable before it is quoted in a message. The help text is kept here too, next to the
 * parsing it describes.
 */
#include "platform/app/Options.h"

#include "platform/compat/Compat.h"
#include "platform/log/Printable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace platform {

// The help and error texts spell these limits out as literals, so changing a constant stops the
// build here until the wording is changed with it.
static_assert(kMaxSeconds == 3600000, "the usage text names the longest run");
static_assert(kMinWindowSide == 64 && kMaxWindowSide == 8192, "--window's message names the sides it takes");

const char* UsageText() {
  return "usage: cakeshop [options]\n"
         "  (no options)             play in a window; progress is saved as you play\n"
         "  --headless               run without window or sound, as fast as possible\n"
         "  --seconds T              game seconds to run, at most 3600000 (required with --headless)\n"
         "  --seed N                 random seed (default 1)\n"
         "  --save FILE              save file (default $XDG_DATA_HOME/cakeshop/save.db)\n"
         "  --reset                  erase the progress before starting (the settings stay)\n"
         "  --script FILE            timed input: taps, drags, keys, state dumps\n"
         "  --dump-state FILE|-      write the game state as JSON at the end\n"
         "  --bot                    let an automatic player play\n"
         "  --screenshot FILE        render one frame to a PNG file and quit\n"
         "  --view kitchen|dining    the view to show or screenshot\n"
         "  --record FILE            window runs: write the play to FILE as a script that\n"
         "                           --headless replays (the starting save is kept as FILE.save.db)\n"
         "  --window WxH             window runs: the window's size in screen points (default 540x960)\n"
         "  --frame-times            window runs: at the end, print the frame rate and each frame's work\n"
         "  --debug                  enable debug keys and --set\n"
         "  --set KEY=VALUE          (with --debug) write a saved value before the start (keys: README)\n"
         "  --scene NAME             the scene to run: game (default), demo (the engine's\n"
         "                           demo room) or path-bench (the icing paths traced)\n"
         "  --demo                   the same as --scene demo\n"
         "  --help                   show this text\n"
         "  --version                show the version\n";
}

namespace {

bool ParseSeconds(std::string_view text, double* out) {
  double v = 0;
  auto [p, ec] = FloatFromChars(text.data(), text.data() + text.size(), v);
  // Requiring the parse to end at the last character refuses "10s", and isfinite refuses an
  // infinity or NaN, which would slip past or confuse later comparisons. The upper limit is left
  // to the caller, which has its own message for it.
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v) || v < 0) return false;
  *out = v;
  return true;
}

// "--reset" or "-h" after an option that takes a value is a forgotten value, not a
// file named so; "-" (stdout) and negative numbers are values.
bool LooksLikeOption(std::string_view text) {
  // "-5" and "-.5" count as values here, so the option's own parser gets to refuse them with its
  // own message. The cast matters because isdigit is undefined for a negative char, such as a byte
  // of UTF-8 text.
  return text.size() >= 2 && text[0] == '-' && !std::isdigit(static_cast<unsigned char>(text[1])) && text[1] != '.';
}

bool IsSceneName(std::string_view name) {
  for (const char* known : kSceneNames)
    if (name == known) return true;
  return false;
}

std::string SceneNameList() {
  std::string list;
  for (const char* known : kSceneNames) list += (list.empty() ? "" : ", ") + std::string(known);
  return list;
}

bool ParseSeed(std::string_view text, uint64_t* out) {
  // An unsigned from_chars takes no sign, so "-1" fails instead of wrapping round, and a number
  // too big for 64 bits fails as out of range. "12x" stores 12 before it is refused; the caller
  // then drops the whole Options.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// "720x1280": two whole numbers of screen points, each within the window sides allowed.
bool ParseWindowSize(std::string_view text, int* width, int* height) {
  // Splits at the first 'x': "720x1280x2" leaves "1280x2" for the height, which fails because the
  // parse stops before the end. The range is tested last, once `*out` is known to hold a parsed
  // number.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto side = [](std::string_view part, int* out) {
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), *out);
    return ec == std::errc() && p == part.data() + part.size() && !part.empty() && *out >= kMinWindowSide &&
           *out <= kMaxWindowSide;
  };
  return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

}  // namespace

// A single-valued option given twice keeps its last value, except for two different scenes, which
// are refused; --set adds up instead. `error` is written only on failure.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string* error) {
  Options o;
  bool sceneNamed = false;  // --scene or --demo seen
  auto fail = [&](std::string message) -> std::optional<Options> {
    *error = std::move(message);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // The option's value, or null when it is missing or is the next option.
    const char* optionAsValue = nullptr;
    // Call this once per option, since success moves `i` onto the value and the loop then steps
    // past it. On failure `i` stays put and `optionAsValue` tells `missing` which of the two
    // causes it was.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) return nullptr;
      if (LooksLikeOption(argv[i + 1])) {
        optionAsValue = argv[i + 1];
        return nullptr;
      }
      return argv[++i];
    };
    // What a missing value says: `need`, and when the next word is an option, that too
    // (with the way to name a file like it).
    auto missing = [&](const std::string& need, bool file = false) -> std::optional<Options> {
      if (!optionAsValue) return fail(need);
      const std::string shown = log::Printable(optionAsValue);
      // For "--save --reset" this gives "--save needs a file name, not the option '--reset' (a
      // file named so is written ./--reset)".
      return fail(need + ", not the option '" + shown + "'" +
                  (file ? " (a file named so is written ./" + shown + ")" : std::string()));
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      const char* v = value();
      if (!v) return missing("--seconds needs a number of seconds, 0 or more");
      double s;
      if (!ParseSeconds(v, &s)) return fail("--seconds needs a number of seconds, 0 or more");
      if (s > kMaxSeconds)
        return fail("--seconds " + log::Printable(v) + " is more than " + std::to_string(kMaxSeconds / 3600) +
                    " game hours (" + std::to_string(kMaxSeconds) + " s), the longest run");
      o.seconds = s;
    } else if (a == "--seed") {
      const char* v = value();
      if (!v) return missing("--seed needs a whole number, 0 or more");
      if (!ParseSeed(v, &o.seed)) return fail("--seed needs a whole number, 0 or more");
    } else if (a == "--save" || a == "--script" || a == "--dump-state" || a == "--screenshot" || a == "--record") {
      const char* v = value();
      if (!v) return missing(std::string(a) + " needs a file name", true);
      // An empty path means "not given" in the checks below and in App, so an explicit empty
      // argument is refused rather than silently ignored.
      if (!*v) return fail(std::string(a) + " needs a file name");
      (a == "--save"         ? o.savePath
       : a == "--script"     ? o.scriptPath
       : a == "--dump-state" ? o.dumpPath
       : a == "--record"     ? o.recordPath
                             : o.screenshotPath) = v;
    } else if (a == "--reset") {
      o.reset = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--view") {
      const char* v = value();
      if (!v) return missing("--view needs kitchen or dining");
      if ((std::string_view(v) != "kitchen" && std::string_view(v) != "dining"))
        return fail("--view needs kitchen or dining");
      o.view = v;
    } else if (a == "--window") {
      const char* kNeed = "--window needs WIDTHxHEIGHT in screen points, each 64 to 8192, for example 720x1280";
      const char* v = value();
      if (!v) return missing(kNeed);
      // Both sides are at least 64 after this, which lets a width above 0 stand for "--window was
      // given" further down.
      if (!ParseWindowSize(v, &o.windowWidth, &o.windowHeight)) return fail(kNeed);
    } else if (a == "--frame-times") {
      o.frameTimes = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--scene" || a == "--demo") {
      // --demo must not call `value`, or it would swallow the argument after it.
      const char* v = a == "--demo" ? "demo" : value();
      if (!v) return missing("--scene needs a scene name: " + SceneNameList());
      if (!IsSceneName(v))
        return fail("--scene: there is no scene '" + log::Printable(v) + "'; the scenes are " + SceneNameList());
      // Two different scenes cannot both run; saying the same one twice is harmless.
      if (sceneNamed && o.scene != v) return fail("--scene " + o.scene + " and --scene " + v + ": choose one scene");
      o.scene = v;
      // Needed because `scene` starts as "game": without the flag, a first "--scene demo" would
      // clash with that default.
      sceneNamed = true;
    } else if (a == "--set") {
      const char* v = value();
      if (!v) return missing("--set needs KEY=VALUE, for example --set CurrLevel=16");
      std::string_view kv = v;
      // Only the first '=' separates, so "A=b=c" sets A to "b=c"; an empty key or an empty value
      // is refused.
      size_t eq = kv.find('=');
      if (eq == std::string_view::npos || eq == 0 || eq + 1 == kv.size())
        return fail("--set needs KEY=VALUE, for example --set CurrLevel=16");
      o.sets.emplace_back(std::string(kv.substr(0, eq)), std::string(kv.substr(eq + 1)));
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      return fail("unknown option '" + log::Printable(a) + "' (see --help)");
    }
  }
  // Help and version answer whatever else the line holds, as they are asked for when unsure of it.
  if (o.help || o.version) return o;
  // Being after the loop, this accepts --set ahead of --debug as well as behind it.
  if (!o.sets.empty() && !o.debug) return fail("--set works only together with --debug");
  // A screenshot run may leave the length out because it takes 0 seconds and still draws one
  // frame.
  if (o.headless && !o.seconds && o.screenshotPath.empty() && o.scriptPath.empty())
    return fail("--headless needs --seconds T (how long to run)");
  if (!o.recordPath.empty() && (o.headless || !o.screenshotPath.empty()))
    return fail(std::string("--record records a window run; ") +
                (o.headless ? "a --headless run" : "a --screenshot run") + " repeats from its own seed, save and script");
  // With both options on the line the message names --frame-times.
  if ((o.windowWidth > 0 || o.frameTimes) && (o.headless || !o.screenshotPath.empty()))
    return fail(std::string(o.frameTimes ? "--frame-times" : "--window") + " is for a window run, not " +
                (o.headless ? "a --headless run" : "a --screenshot run"));
  return o;
}

}  // namespace platform
