/*
 * Runs text through the script parser and returns the first broken rule as a message, or an empty
 * string when none is found. CheckScript takes one of two paths after parsing: a refusal has its
 * error text tested by CheckRefusal, while accepted events pass through CheckEvent in turn and are
 * compared with their predecessor. No state outlives a call.
 */
#include "ScriptCheck.h"

#include "MessageCheck.h"

#include "platform/app/Script.h"
#include "platform/input/PointerMapping.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace fuzz {

namespace {

using platform::ScriptEvent;

constexpr const char* kName = "fuzz.txt";
constexpr float kWidth = platform::PointerMapping::kLogicalWidth;
constexpr float kHeight = platform::PointerMapping::kLogicalHeight;
// A point is checked in double and kept as a float: it may land this far past an edge.
constexpr float kRounding = 1e-3f;
// NaN fails these comparisons, so a point that is not a number counts as off the screen.
bool OnScreen(float x, float y) {
  return x >= -kRounding && x <= kWidth + kRounding && y >= -kRounding && y <= kHeight + kRounding;
}

std::string CheckRefusal(std::string_view text, const std::string& error) {
  if (std::string fault = CheckMessage(error); !fault.empty()) return fault;
  const std::string prefix = std::string(kName) + ":";
  int line = 0;
  const char* digits = error.data() + prefix.size();
  const auto [end, ec] = std::from_chars(digits, error.data() + error.size(), line);
  // The number must be followed by a colon and a space: "fuzz.txt:12: text" gets past here,
  // "fuzz.txt:12 text" does not.
  if (!error.starts_with(prefix) || ec != std::errc() || std::string_view(end).substr(0, 2) != ": ")
    return "a refusal that names no line: " + error;
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (line < 1 || line > lines) return fmt::format("a refusal names line {} of {}: {}", line, lines, error);
  return {};
}

std::string CheckEvent(const ScriptEvent& e) {
  const std::string at = fmt::format("line {}: ", e.line);
  if (!std::isfinite(e.time) || e.time < 0) return at + fmt::format("time {}", e.time);
  switch (e.verb) {
    case ScriptEvent::Verb::TapScreen:
      if (!OnScreen(e.x, e.y)) return at + fmt::format("a tap at {}, {}", e.x, e.y);
      break;
    case ScriptEvent::Verb::Drag:
      // Here x and y are an offset, so either sign is allowed up to one full screen; the negated
      // condition also catches NaN.
      if (!(std::fabs(e.x) <= kWidth && std::fabs(e.y) <= kHeight && e.seconds > 0 && std::isfinite(e.seconds)))
        return at + fmt::format("a drag by {}, {} over {} s", e.x, e.y, e.seconds);
      break;
    case ScriptEvent::Verb::DragScreen:
      if (!OnScreen(e.fromX, e.fromY) || !OnScreen(e.fromX + e.x, e.fromY + e.y) || !(e.seconds > 0 && std::isfinite(e.seconds)))
        return at + fmt::format("a drag from {}, {} by {}, {} over {} s", e.fromX, e.fromY, e.x, e.y, e.seconds);
      break;
    default:
      break;
  }
  const bool named = e.verb == ScriptEvent::Verb::Tap || e.verb == ScriptEvent::Verb::TapUi ||
                     e.verb == ScriptEvent::Verb::Drag || e.verb == ScriptEvent::Verb::Key ||
                     e.verb == ScriptEvent::Verb::Dump;
  if (named && (e.target.empty() || e.target[0] == '#' ||
                std::any_of(e.target.begin(), e.target.end(), [](unsigned char c) { return std::isspace(c); })))
    return at + "the target '" + e.target + "'";
  return {};
}

}  // namespace

std::string CheckScript(std::string_view text) {
  std::string error;
  const auto events = platform::ParseScript(std::string(text), kName, &error);
  if (!events) return CheckRefusal(text, error);
  const ScriptEvent* last = nullptr;
  for (const ScriptEvent& e : *events) {
    if (std::string fault = CheckEvent(e); !fault.empty()) return fault;
    if (last && (e.time < last->time || (e.time == last->time && e.line <= last->line)))
      return fmt::format("line {} at {} s runs after line {} at {} s", e.line, e.time, last->line, last->time);
    last = &e;
  }
  return {};
}

}  // namespace fuzz
