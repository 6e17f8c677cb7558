/*
 * Turns arbitrary bytes into an argument list, runs the option parser on it and judges the
 * outcome. A refusal must carry an error that passes CheckMessage; an accepted line must leave the
 * error empty, and its options then go through CheckAccepted. The first broken rule comes back as
 * text.
 */
#include "OptionsCheck.h"

#include "MessageCheck.h"

#include "platform/app/Options.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace fuzz {

namespace {

// What the parser takes as a forgotten value: "--reset" after "--save".
bool LooksLikeOption(std::string_view text) {
  // A lone "-" and negative numbers such as "-5" or "-.5" do not count as options.
  return text.size() >= 2 && text[0] == '-' && !std::isdigit(static_cast<unsigned char>(text[1])) && text[1] != '.';
}

std::string CheckAccepted(const platform::Options& o) {
  if (o.help || o.version) return {};
  // Written as a negated range so that NaN, which fails every comparison, is reported too.
  if (o.seconds && !(*o.seconds >= 0 && *o.seconds <= platform::kMaxSeconds)) return "a run of " + std::to_string(*o.seconds) + " s";
  // A replayed script with recorded frames ends the run itself; the program checks that once it has read it.
  if (o.headless && !o.seconds && o.screenshotPath.empty() && o.scriptPath.empty()) return "a headless run with no end";
  if (!o.sets.empty() && !o.debug) return "--set without --debug";
  // A key may hold no '=', but a value may: "a=b=c" can only pass as key "a" with value "b=c".
  for (const auto& [key, value] : o.sets)
    if (key.empty() || value.empty() || key.find('=') != std::string::npos) return "--set '" + key + "=" + value + "'";
  bool knownScene = false;
  for (const char* name : platform::kSceneNames) knownScene = knownScene || o.scene == name;
  if (!knownScene) return "the scene '" + o.scene + "'";
  if (!o.view.empty() && o.view != "kitchen" && o.view != "dining") return "the view '" + o.view + "'";
  for (const std::string* path : {&o.savePath, &o.scriptPath, &o.dumpPath, &o.screenshotPath})
    if (LooksLikeOption(*path)) return "the option '" + *path + "' taken as a file";
  return {};
}

}  // namespace

std::string CheckOptions(std::string_view bytes) {
  std::vector<std::string> words{"cakeshop"};
  // Empty input adds no word at all, while a single NUL byte adds two empty ones.
  if (!bytes.empty()) {
    words.emplace_back();
    for (char c : bytes) {
      if (c == '\0') {
        words.emplace_back();
      } else {
        words.back() += c;
      }
    }
  }
  std::vector<const char*> argv;
  // These pointers look into the strings of words, which must not change until parsing is done.
  // The closing null is left out of the count, as in main's argv.
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  std::string error;
  const auto options = platform::ParseOptions(static_cast<int>(words.size()), argv.data(), &error);
  if (!options) return CheckMessage(error);
  if (!error.empty()) return "accepted with the message " + error;
  return CheckAccepted(*options);
}

}  // namespace fuzz
