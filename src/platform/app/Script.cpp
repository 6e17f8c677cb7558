#include "platform/app/Script.h"

#include "platform/input/PointerMapping.h"
#include "platform/log/Printable.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

bool Number(const std::string& s, double* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(*out);
}

// A drag's seconds, kept as a float: more than 0 there too, so 1e-300 (0 as a float)
// and 1e300 (beyond a float) are refused rather than kept as 0 or infinite.
bool Seconds(const std::string& s, float* out) {
  double d = 0;
  if (!Number(s, &d) || !(d > 0 && d <= std::numeric_limits<float>::max())) return false;
  *out = static_cast<float>(d);
  return *out > 0;
}

// Editors on some systems begin a UTF-8 file with a byte-order mark; it is not part of the first line.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string Quoted(const std::string& word) { return fmt::format("'{}'", log::Printable(word)); }

// Script points are logical pixels of the portrait screen.
constexpr double kWidth = PointerMapping::kLogicalWidth;
constexpr double kHeight = PointerMapping::kLogicalHeight;
const std::string kScreenSize = fmt::format("{} x {}", kWidth, kHeight);

// Two words of a line as typed, for a message.
std::string Pair(const std::string& a, const std::string& b) { return log::Printable(a) + " " + log::Printable(b); }


}  // namespace

std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, const std::string& name,
                                                    std::string* error) {
  std::vector<ScriptEvent> events;
  std::istringstream in(text.starts_with(kUtf8Bom) ? text.substr(kUtf8Bom.size()) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<ScriptEvent>> {
      *error = log::Printable(name) + ":" + std::to_string(number) + ": " + reason;
      return std::nullopt;
    };
    if (size_t hash = line.find('#'); hash != std::string::npos) {
      // '#' starts a comment only at the start of a word, so "Station#1" stays a path.
      size_t cut = std::string::npos;
      for (size_t i = hash; i != std::string::npos; i = line.find('#', i + 1))
        if (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))) {
          cut = i;
          break;
        }
      if (cut != std::string::npos) line.erase(cut);
    }
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    ScriptEvent e;
    e.line = number;
    if (!Number(w[0], &e.time) || e.time < 0) return fail(Quoted(w[0]) + " is not a time in seconds");
    if (w.size() < 2) return fail("a verb must follow the time");
    const std::string& verb = w[1];
    auto args = w.size() - 2;
    auto need = [&](size_t n, const char* usage) -> bool {
      if (args == n) return true;
      *error = log::Printable(name) + ":" + std::to_string(number) + ": " + usage;
      return false;
    };
    double a = 0, b = 0;
    float seconds = 0;
    if (verb == "tap") {
      if (!need(1, "tap takes one object path")) return std::nullopt;
      e.verb = ScriptEvent::Verb::Tap;
      e.target = w[2];
    } else if (verb == "tap-ui") {
      if (!need(1, "tap-ui takes one control path")) return std::nullopt;
      e.verb = ScriptEvent::Verb::TapUi;
      e.target = w[2];
    } else if (verb == "tap-screen") {
      if (!need(2, "tap-screen takes x and y in pixels")) return std::nullopt;
      if (!Number(w[2], &a) || !Number(w[3], &b)) return fail("tap-screen takes x and y in pixels");
      if (a < 0 || a > kWidth || b < 0 || b > kHeight)
        return fail("tap-screen " + Pair(w[2], w[3]) + " is off the " + kScreenSize + " screen");
      e.verb = ScriptEvent::Verb::TapScreen;
      e.x = static_cast<float>(a);
      e.y = static_cast<float>(b);
    } else if (verb == "drag") {
      if (!need(4, "drag takes an object path, dx and dy in pixels and seconds")) return std::nullopt;
      if (!Number(w[3], &a) || !Number(w[4], &b) || !Seconds(w[5], &seconds))
        return fail("drag takes an object path, dx and dy in pixels and seconds (more than 0)");
      // No start on the screen can take a finger farther than across it.
      if (std::abs(a) > kWidth || std::abs(b) > kHeight)
        return fail("drag by " + Pair(w[3], w[4]) + " leaves the " + kScreenSize + " screen from any start");
      e.verb = ScriptEvent::Verb::Drag;
      e.target = w[2];
      e.x = static_cast<float>(a);
      e.y = static_cast<float>(b);
      e.seconds = seconds;
    } else if (verb == "drag-screen") {
      double x = 0, y = 0;
      if (!need(5, "drag-screen takes x and y, dx and dy in pixels and seconds")) return std::nullopt;
      if (!Number(w[2], &x) || !Number(w[3], &y) || !Number(w[4], &a) || !Number(w[5], &b) ||
          !Seconds(w[6], &seconds))
        return fail("drag-screen takes x and y, dx and dy in pixels and seconds (more than 0)");
      if (x < 0 || x > kWidth || y < 0 || y > kHeight)
        return fail("drag-screen from " + Pair(w[2], w[3]) + " is off the " + kScreenSize + " screen");
      if (x + a < 0 || x + a > kWidth || y + b < 0 || y + b > kHeight)
        return fail("drag-screen by " + Pair(w[4], w[5]) + " leaves the " + kScreenSize + " screen");
      e.verb = ScriptEvent::Verb::DragScreen;
      e.fromX = static_cast<float>(x);
      e.fromY = static_cast<float>(y);
      e.x = static_cast<float>(a);
      e.y = static_cast<float>(b);
      e.seconds = seconds;
    } else if (verb == "key") {
      if (!need(1, "key takes one key name")) return std::nullopt;
      e.verb = ScriptEvent::Verb::Key;
      e.target = w[2];
    } else if (verb == "dump") {
      if (!need(1, "dump takes one file name")) return std::nullopt;
      e.verb = ScriptEvent::Verb::Dump;
      e.target = w[2];
    } else {
      return fail("unknown verb " + Quoted(verb) + " (tap, tap-ui, tap-screen, drag, drag-screen, key, dump)");
    }
    events.push_back(std::move(e));
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.time < y.time; });
  return events;
}

std::optional<std::vector<ScriptEvent>> LoadScript(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  // A directory opens like a file and reads as nothing: it would run as an empty script.
  std::error_code ec;
  if (!in || std::filesystem::is_directory(path, ec)) {
    *error = "cannot read script " + log::Printable(path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), path, error);
}

}  // namespace platform
