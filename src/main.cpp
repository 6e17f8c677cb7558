// cakeshop: the game's program. Parses the command line, opens the save and runs
// the game in a window or headless.
#include "bot/Bot.h"
#include "content/Content.h"
#include "content/PathBench.h"
#include "demo/DemoScene.h"
#include "game/GameData.h"
#include "platform/app/App.h"
#include "platform/app/Options.h"
#include "platform/app/Window.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"
#include "platform/store/Store.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>

namespace {

constexpr int kBadUsage = 2;    // a bad option, script, output path, save folder or --set, or another program's database
constexpr int kCannotRun = 1;   // the save is in use or out of reach, no display, or no window could be opened

struct SetValue {
  std::string key;
  std::variant<int, float> value;
};

// A --set value is stored with the type the game reads the key with; a key the game
// never reads would only leave a row nobody looks at.
bool ParseSet(const std::string& key, const std::string& text, SetValue* out, std::string* error) {
  if (!GameData::IsSavedKey(key)) {
    *error = "--set: the game reads no key '" + platform::log::Printable(key) + "'; it reads " +
             GameData::SavedKeyNames();
    return false;
  }
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (GameData::StoredAsFloat(key)) {
    float f = 0;
    auto [p, ec] = std::from_chars(begin, end, f);
    if (ec != std::errc() || p != end || !std::isfinite(f)) {
      *error = "--set " + key + ": '" + platform::log::Printable(text) + "' is not a number";
      return false;
    }
    *out = {key, f};
    return true;
  }
  int i = 0;
  auto [p, ec] = std::from_chars(begin, end, i);
  if (ec != std::errc() || p != end) {
    *error = "--set " + key + ": '" + platform::log::Printable(text) + "' is not a whole number";
    return false;
  }
  *out = {key, i};
  return true;
}

// The scene names have been checked by ParseOptions.
platform::GameHooks HooksOf(const std::string& scene) {
  if (scene == "demo") return demo::Hooks();
  if (scene == "path-bench") return content::PathBenchHooks();
  return content::Hooks();
}

// The game's hooks with the automatic player: it joins the built scene, and the state
// dump gets its report.
platform::GameHooks WithBot(platform::GameHooks hooks, uint64_t seed) {
  hooks.startBot = [seed](platform::World& world) { bot::Bot::Start(world, seed); };
  hooks.describe = [describe = std::move(hooks.describe)](platform::World& world, nlohmann::json& state) {
    if (describe) describe(world, state);
    if (const bot::Bot* player = bot::Bot::Of(world)) state["bot"] = player->Report();
  };
  return hooks;
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "cakeshop: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = platform::ParseOptions(argc, argv, &error);
  if (!options) return Fail(kBadUsage, error);
  if (options->help) {
    std::fputs(platform::UsageText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("cakeshop %s\n", CAKESHOP_VERSION);
    return 0;
  }
  if (options->bot && options->scene != "game")
    return Fail(kBadUsage, "--bot plays the game; it cannot play --scene " + options->scene);

  std::vector<SetValue> sets;
  for (const auto& [key, text] : options->sets) {
    SetValue v;
    if (!ParseSet(key, text, &v, &error)) return Fail(kBadUsage, error);
    sets.push_back(std::move(v));
  }

  // Everything that can be checked is checked before the save is opened, so a bad
  // command line never touches the player's progress.
  std::string savePath = options->savePath.empty() ? platform::Store::DefaultSavePath().string() : options->savePath;
  platform::GameHooks hooks = HooksOf(options->scene);
  if (options->bot) hooks = WithBot(std::move(hooks), options->seed);
  platform::App app(*options, std::move(hooks));
  if (!app.Prepare(savePath, &error)) return Fail(kBadUsage, error);
  // Without a display SDL would run the window invisibly, for ever.
  const bool windowed = !options->headless && options->screenshotPath.empty();
  if (windowed && !platform::Window::DisplayAvailable())
    return Fail(kCannotRun,
                "no display to show the game on (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset); "
                "to play without a window try --headless --seconds 60");

  // Only the default folder is ours to make; a folder the player named must exist.
  if (options->savePath.empty()) {
    const std::filesystem::path folder = std::filesystem::path(savePath).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(kCannotRun, "cannot create the save folder " + folder.string() + ": " + ec.message());
  }
  platform::Store::OpenFailure failure = platform::Store::OpenFailure::None;
  auto store = platform::Store::Open(savePath, &error, &failure);
  if (!store) return Fail(failure == platform::Store::OpenFailure::Foreign ? kBadUsage : kCannotRun, error);
  if (options->reset) store->DeleteAll();
  for (const SetValue& v : sets) {
    if (std::holds_alternative<int>(v.value))
      store->SetInt(v.key, std::get<int>(v.value));
    else
      store->SetFloat(v.key, std::get<float>(v.value));
  }
  return app.Run(*store);
}
