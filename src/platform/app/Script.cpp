/*
 * Turns script text into a list of events ordered by time, refusing the whole script at its first
 * bad line. LoadScript reads the file and hands it to ParseScript, which strips comments, splits
 * each line into words and checks hand-written verbs itself. Recorded verbs are looked up in a
 * table and go to ParseRecordedLine, which counts frames in a RecordedLines shared by the lines of
 * one script. RecordedRunFields and QuotedText are the writing side used by Recorder, and must
 * stay in step with ParseRecordedRun and UnquotedText.
 */
#include "platform/app/Script.h"

#include "platform/compat/Compat.h"
#include "platform/input/PointerMapping.h"
#include "platform/log/Printable.h"
#include "platform/services/NetworkReachability.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {

namespace {

// Splits on any run of whitespace. A carriage return counts as whitespace, so files with CRLF line
// ends parse the same.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The number must fill the whole word: "1.5s" stops at the s and is refused. Infinities and NaN
// are refused as well, so the range checks in ParseScript compare finite values.
bool Number(const std::string& s, double* out) {
  auto [p, ec] = FloatFromChars(s.data(), s.data() + s.size(), *out);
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

// --- recorded play ----------------------------------------------------------------------

// What the lines read so far say about the recording they belong to.
struct RecordedLines {
  int frames = 0;         // frame lines so far
  bool header = false;    // a recorded line seen
};

// `usage` doubles as the error text when a line's arguments are wrong.
struct RecordedVerb {
  const char* name;
  ScriptEvent::Verb verb;
  const char* usage;
};

// The names must equal what Recorder writes, both through VerbOf and in its own frame, window,
// focus, minimised, network and recorded lines.
constexpr RecordedVerb kRecordedVerbs[] = {
    {"recorded", ScriptEvent::Verb::Recorded, "recorded takes the run's fields: seed=N scene=NAME save=DIGEST ..."},
    {"frame", ScriptEvent::Verb::Frame, "frame takes its length in seconds, 0 or more"},
    {"pointer-down", ScriptEvent::Verb::PointerDown, "pointer-down takes x and y in logical pixels"},
    {"pointer-move", ScriptEvent::Verb::PointerMove, "pointer-move takes x and y in logical pixels"},
    {"pointer-up", ScriptEvent::Verb::PointerUp, "pointer-up takes x and y in logical pixels"},
    {"touch-down", ScriptEvent::Verb::TouchDown, "touch-down takes a finger number, x and y in logical pixels"},
    {"touch-move", ScriptEvent::Verb::TouchMove, "touch-move takes a finger number, x and y in logical pixels"},
    {"touch-up", ScriptEvent::Verb::TouchUp, "touch-up takes a finger number, x and y in logical pixels"},
    {"key-down", ScriptEvent::Verb::KeyDown, "key-down takes one key name"},
    {"key-up", ScriptEvent::Verb::KeyUp, "key-up takes one key name"},
    {"text", ScriptEvent::Verb::Text, "text takes one quoted word"},
    {"window", ScriptEvent::Verb::Window, "window takes the drawable's width and height in pixels and the pixel density"},
    {"focus", ScriptEvent::Verb::Focus, "focus takes 0 or 1"},
    {"minimised", ScriptEvent::Verb::Minimised, "minimised takes 0 or 1"},
    {"network", ScriptEvent::Verb::Network, "network takes a status and a link, e.g. Connected Wired"},
};

// Null when the name is not a recorded verb; ParseScript then reports it as unknown.
const RecordedVerb* FindRecordedVerb(const std::string& name) {
  for (const RecordedVerb& v : kRecordedVerbs)
    if (name == v.name) return &v;
  return nullptr;
}

// Recorded numbers are read back exactly as written: strtod and strtof round correctly,
// and the program never changes the C locale's decimal point.
bool ExactDouble(const std::string& s, double* out) {
  // strtod skips leading whitespace and reads an empty string as 0 with `end` at the string's end,
  // so both would pass the check below.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(*out);
}

// Parsed straight to float, since going through a double could round twice and miss the recorded
// value by one step.
bool ExactFloat(const std::string& s, float* out) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  *out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(*out);
}

// from_chars takes no leading space or plus sign and reports overflow as an error. A minus sign is
// accepted, so callers that need a positive number check that themselves.
bool WholeNumber(const std::string& s, int* out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// `out` is left alone when the word is neither 0 nor 1, so a field keeps its default.
bool Flag(const std::string& s, bool* out) {
  if (s != "0" && s != "1") return false;
  *out = s == "1";
  return true;
}

// Returns -1 for anything that is not a hex digit; callers test for that before using the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text inside a text line's quoted word, or nothing when it is not one.
std::optional<std::string> UnquotedText(const std::string& word) {
  // The length test matters for a lone quote, which is both the first and the last character.
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::nullopt;
  std::string text;
  for (size_t i = 1; i + 1 < word.size(); ++i) {
    const char c = word[i];
    // A bare quote before the closing one means the word was not written by QuotedText.
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash right before the closing quote has nothing left to escape. In the three
    // characters "\" it sits at i = 1, and 1 + 2 reaches the size, so the word is refused.
    if (i + 2 >= word.size()) return std::nullopt;
    const char next = word[++i];
    if (next == '"' || next == '\\') {
      // Here `i` already stands on the escaped character, and the loop's own step moves past it.
      text += next;
    } else if (next == 'x' && i + 3 < word.size() && HexDigit(word[i + 1]) >= 0 && HexDigit(word[i + 2]) >= 0) {
      // Both digits must lie before the closing quote. For \x20 this gives 2 * 16 + 0 = 32, a
      // space; `i` then skips the two digits.
      text += static_cast<char>(HexDigit(word[i + 1]) * 16 + HexDigit(word[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

// Reads one recorded line (its verb known) into `e`; false with the reason in `reason`.
bool ParseRecordedLine(const RecordedVerb& v, const std::vector<std::string>& w, RecordedLines* lines,
                       ScriptEvent* e, std::string* reason) {
  // Unsigned, so `w` must hold at least the time and the verb; ParseScript checks that before
  // calling.
  const size_t args = w.size() - 2;
  auto bad = [&](std::string why = {}) {
    *reason = why.empty() ? v.usage : why;
    return false;
  };
  e->verb = v.verb;
  // Ties the line to the latest frame line: -1 while none has been read, 0 after the first, 1
  // after the second.
  e->frame = lines->frames - 1;
  // Reads two words from `at` without a bounds check, so each case tests the argument count first.
  auto point = [&](size_t at) { return ExactDouble(w[at], &e->pointX) && ExactDouble(w[at + 1], &e->pointY); };
  switch (v.verb) {
    case ScriptEvent::Verb::Recorded: {
      if (lines->header) return bad("a script holds one recorded line");
      if (lines->frames > 0) return bad("the recorded line comes before the first frame line");
      std::string fields;
      // The fields were split with the rest of the line, so they are joined again with single
      // spaces.
      for (size_t i = 2; i < w.size(); ++i) fields += (fields.empty() ? "" : " ") + w[i];
      // Run only as a check: the parsed run is dropped and the text is kept in `target`. On
      // failure `reason` already holds the cause.
      if (!ParseRecordedRun(fields, reason)) return false;
      e->target = fields;
      lines->header = true;
      return true;
    }
    case ScriptEvent::Verb::Frame:
      if (args != 1 || !ExactFloat(w[2], &e->seconds) || e->seconds < 0) return bad();
      // A frame line takes the next number itself, replacing the one set above, and the lines that
      // follow it get the same number.
      e->frame = lines->frames++;
      return true;
    case ScriptEvent::Verb::PointerDown:
    case ScriptEvent::Verb::PointerMove:
    case ScriptEvent::Verb::PointerUp:
      // bad() returns false, so it runs, and fills in the reason, only when a check before it
      // failed.
      return (args == 2 && point(2)) || bad();
    case ScriptEvent::Verb::TouchDown:
    case ScriptEvent::Verb::TouchMove:
    case ScriptEvent::Verb::TouchUp:
      return (args == 3 && WholeNumber(w[2], &e->finger) && point(3)) || bad();
    case ScriptEvent::Verb::KeyDown:
    case ScriptEvent::Verb::KeyUp:
      if (args != 1) return bad();
      e->target = w[2];  // checked against the key names when the run starts
      return true;
    case ScriptEvent::Verb::Text: {
      // QuotedText escapes spaces, so typed text stays one word; a raw space inside the quotes
      // would make two and be refused.
      std::optional<std::string> text = args == 1 ? UnquotedText(w[2]) : std::nullopt;
      if (!text) return bad();
      e->target = std::move(*text);
      return true;
    }
    case ScriptEvent::Verb::Window:
      // Size and density must be positive, and WholeNumber and ExactFloat alone would let zero and
      // negative values through.
      if (args != 3 || !WholeNumber(w[2], &e->width) || !WholeNumber(w[3], &e->height) ||
          !ExactFloat(w[4], &e->density) || e->width < 1 || e->height < 1 || e->density <= 0)
        return bad();
      return true;
    case ScriptEvent::Verb::Focus:
    case ScriptEvent::Verb::Minimised:
      return (args == 1 && Flag(w[2], &e->on)) || bad();
    case ScriptEvent::Verb::Network: {
      if (args != 2) return bad();
      // The names are resolved here, so a misspelt one is refused with its line number and not
      // during the replay.
      const auto status = NetworkReachability::StatusFromName(w[2]);
      const auto link = NetworkReachability::LinkFromName(w[3]);
      if (!status) return bad("network: no status " + Quoted(w[2]) + " (CheckPending, NoConnection, LimitedConnection, Connected)");
      if (!link) return bad("network: no link " + Quoted(w[3]) + " (None, Wired, Wifi, Cellular)");
      e->status = static_cast<int>(*status);
      e->link = static_cast<int>(*link);
      return true;
    }
    // Covers the hand-written verbs, which have no entry in kRecordedVerbs.
    default:
      return bad();
  }
}


}  // namespace

// Collects events line by line and sorts them at the end. Blank and comment-only lines give no
// event but still count towards line numbers, and a text without events yields an empty list
// rather than an error.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, const std::string& name,
                                                    std::string* error) {
  std::vector<ScriptEvent> events;
  std::istringstream in(text.starts_with(kUtf8Bom) ? text.substr(kUtf8Bom.size()) : text);
  std::string line;
  int number = 0;
  // Lives across the loop, since frame numbers and the single recorded line concern the whole
  // script.
  RecordedLines recorded;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<ScriptEvent>> {
      *error = log::Printable(name) + ":" + std::to_string(number) + ": " + reason;
      return std::nullopt;
    };
    if (size_t hash = line.find('#'); hash != std::string::npos) {
      // '#' starts a comment only at the start of a word, so "Station#1" stays a path.
      size_t cut = std::string::npos;
      // Tries each # in turn until one begins a word: in "tap A#1 # note" the first is passed over
      // and the line is cut at the second. Recorded text is unaffected, because QuotedText writes
      // # as \x23.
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
    // Sets `error` itself, so callers return nullopt directly. It has to pass before any w[2] or
    // later word is read.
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
      // The edges count as on the screen, so 540 and 960 are accepted.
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
      // Checks where the drag ends. From (270, 150) by (0, 600) it ends at y = 750 and passes;
      // from (270, 480) the same offset ends at 1080 and is refused.
      if (x + a < 0 || x + a > kWidth || y + b < 0 || y + b > kHeight)
        return fail("drag-screen by " + Pair(w[4], w[5]) + " leaves the " + kScreenSize + " screen");
      e.verb = ScriptEvent::Verb::DragScreen;
      e.fromX = static_cast<float>(x);
      e.fromY = static_cast<float>(y);
      e.x = static_cast<float>(a);
      e.y = static_cast<float>(b);
      e.seconds = seconds;
    } else if (verb == "drag-ui") {
      double x = 0, y = 0;
      constexpr const char* kUsage = "drag-ui takes a control path, x0 y0 x1 y1 as fractions of it and seconds";
      if (!need(6, kUsage)) return std::nullopt;
      if (!Number(w[3], &x) || !Number(w[4], &y) || !Number(w[5], &a) || !Number(w[6], &b) ||
          !Seconds(w[7], &seconds))
        return fail(std::string(kUsage) + " (more than 0)");
      // The finger lands on the control; where it lets go is free, as a real finger's is.
      if (x < 0 || x > 1 || y < 0 || y > 1)
        return fail("drag-ui from " + Pair(w[3], w[4]) + " is off the control (0..1 across and down)");
      // For this verb `x` and `y` hold the end point as fractions, not an offset as in the other
      // drags.
      e.verb = ScriptEvent::Verb::DragUi;
      e.target = w[2];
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
    } else if (const RecordedVerb* v = FindRecordedVerb(verb)) {
      // ParseRecordedLine gives only the reason; fail adds the script's name and line number.
      std::string reason;
      if (!ParseRecordedLine(*v, w, &recorded, &e, &reason)) return fail(reason);
    } else {
      return fail("unknown verb " + Quoted(verb) + " (tap, tap-ui, tap-screen, drag, drag-screen, drag-ui, key, dump)");
    }
    events.push_back(std::move(e));
  }
  // The sort must be stable: a recorded frame line and its input share one printed time, and only
  // file order keeps the input behind its frame. Frame numbers were given while reading and do not
  // change here.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.time < y.time; });
  return events;
}

// Fields may come in any order, but each at most once. Those left out, apart from the required
// three, keep the defaults of RecordedRun.
std::optional<RecordedRun> ParseRecordedRun(std::string_view fields, std::string* error) {
  RecordedRun run;
  std::vector<std::string> seen;
  std::istringstream in{std::string(fields)};
  std::string field;
  auto fail = [&](const std::string& why) -> std::optional<RecordedRun> {
    *error = "recorded: " + why;
    return std::nullopt;
  };
  while (in >> field) {
    // Splits at the first =, so a value may itself contain one.
    const size_t eq = field.find('=');
    if (eq == std::string::npos || eq == 0) return fail(Quoted(field) + " is not NAME=VALUE");
    const std::string name = field.substr(0, eq), value = field.substr(eq + 1);
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return fail(Quoted(name) + " is given twice");
    seen.push_back(name);
    const std::string wrong = Quoted(field) + ": ";
    if (name == "seed") {
      // Reading into an unsigned type refuses "-1", and a seed beyond 64 bits is reported as out
      // of range.
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), run.seed);
      if (ec != std::errc() || p != value.data() + value.size() || value.empty())
        return fail(wrong + "the seed is a whole number, 0 or more");
    } else if (name == "scene") {
      if (value.empty()) return fail(wrong + "the scene needs a name");
      run.scene = value;
    } else if (name == "view") {
      if (value != "-" && value != "kitchen" && value != "dining") return fail(wrong + "the view is kitchen, dining or -");
      // "-" stands for no chosen view and is stored as an empty string; an empty value in the text
      // is refused.
      run.view = value == "-" ? "" : value;
    } else if (name == "debug" || name == "bot") {
      if (!Flag(value, name == "debug" ? &run.debug : &run.bot)) return fail(wrong + "0 or 1");
    } else if (name == "save") {
      // The empty test is needed because all_of is true for an empty range.
      if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return HexDigit(c) >= 0; }))
        return fail(wrong + "the save's digest is hexadecimal");
      run.save = value;
    } else if (name == "version") {
      run.version = value;
    } else {
      return fail("unknown field " + Quoted(name) + " (seed, scene, view, debug, bot, save, version)");
    }
  }
  // A replay cannot be matched to its recording without these three, so their defaults are not
  // accepted in place of a field.
  for (const char* needed : {"seed", "scene", "save"})
    if (std::find(seen.begin(), seen.end(), needed) == seen.end()) return fail(std::string("no ") + needed + "=");
  return run;
}

// Writes an empty view as "-", since ParseRecordedRun refuses "view=". Values are not quoted, so
// scene and version must hold no whitespace, or they would be split into separate fields.
std::string RecordedRunFields(const RecordedRun& run) {
  std::string fields = fmt::format("seed={} scene={} view={} debug={} bot={} save={}", run.seed, run.scene,
                                   run.view.empty() ? "-" : run.view, run.debug ? 1 : 0, run.bot ? 1 : 0, run.save);
  // Left out when empty; the parser does not require it.
  if (!run.version.empty()) fields += " version=" + run.version;
  return fields;
}

// The inverse of UnquotedText. The result holds no whitespace and no #, so it survives both the
// comment cut and the word split: a"b # becomes "a\"b\x20\x23".
std::string QuotedText(std::string_view text) {
  std::string word = "\"";
  for (char c : text) {
    // As a signed char, a UTF-8 byte of 0x80 or more would be negative, pass the test for <= ' '
    // and be escaped. Escapes have two digits, as UnquotedText expects: a tab is \x09.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      word += std::string("\\") + c;
    else if (byte <= ' ' || byte == 0x7F || c == '#')
      word += fmt::format("\\x{:02x}", byte);
    else
      word += c;
  }
  return word + "\"";
}

// An existing empty file is not an error: it gives an empty list of events.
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
  // The path serves as the script's name, so parse errors begin with the file and the line.
  return ParseScript(text.str(), path, error);
}

}  // namespace platform
