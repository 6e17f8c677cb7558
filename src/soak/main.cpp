// cakeshop-soak: the automatic player plays a new game headless for hours, and the
// game is checked as it plays.
//   cakeshop-soak HOURS OUT_DIR [--seed N]
#include "soak/SoakRun.h"

#include "bot/BotHooks.h"
#include "content/Content.h"

#include "platform/log/Printable.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Kept apart from the 1 that Run returns for a failed run, so a caller can tell the two.
constexpr int kBadUsage = 2;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "cakeshop-soak: %s\nusage: cakeshop-soak HOURS OUT_DIR [--seed N]\n", problem.c_str());
  return kBadUsage;
}

}  // namespace

int main(int argc, char** argv) {
  soak::SoakOptions options;
  std::string hours, out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed") {
      if (i + 1 >= argc) return Usage("--seed needs a number");
      const std::string text = argv[++i];
      // from_chars stops at the first character that does not fit, so p must have reached the end:
      // "12x" is refused. The unsigned type refuses "-3" too.
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
      if (ec != std::errc() || p != text.data() + text.size())
        return Usage("--seed: '" + platform::log::Printable(text) + "' is not a whole number");
    } else if (!arg.empty() && arg[0] == '-' && arg != "-" && !std::isdigit(static_cast<unsigned char>(arg[1]))) {
      // A dash before a digit is let through as a plain argument, so "-1" given for HOURS is
      // refused later by the range check, with its own message.
      return Usage("unknown option '" + platform::log::Printable(arg) + "'");
    } else if (hours.empty()) {
      hours = arg;
    } else if (out.empty()) {
      out = arg;
    } else {
      return Usage("one HOURS and one OUT_DIR, not '" + platform::log::Printable(arg) + "' as well");
    }
  }
  if (hours.empty() || out.empty()) return Usage("HOURS and OUT_DIR are needed");
  char* end = nullptr;
  // strtod also accepts a leading number with text after it, "nan" and "inf"; the checks on end
  // and isfinite turn these away.
  options.hours = std::strtod(hours.c_str(), &end);
  if (end != hours.c_str() + hours.size() || !std::isfinite(options.hours) || options.hours <= 0 ||
      options.hours > soak::SoakRun::kMostHours)
    return Usage("HOURS: '" + platform::log::Printable(hours) + "' is not a number of game hours in (0, 1000]");
  std::error_code ec;
  // Asked here because opening a file for writing does not create its folder.
  if (!std::filesystem::is_directory(out, ec)) return Usage("OUT_DIR: '" + platform::log::Printable(out) + "' is not a folder");
  options.out = out;
  return soak::SoakRun(options, bot::WithBot(content::Hooks(), options.seed)).Run();
}
