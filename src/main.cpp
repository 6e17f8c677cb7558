// cakeshop: the game's program. Parses the command line, opens the save and runs
// the game in a window or headless.
#include "bot/BotHooks.h"
#include "content/Content.h"
#include "content/PathBench.h"
#include "content/WindowIcon.h"
#include "demo/DemoScene.h"
#include "game/GameData.h"
#include "game/Settings.h"
#include "platform/app/App.h"
#include "platform/app/Options.h"
#include "platform/app/Window.h"
#include "platform/compat/Compat.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"
#include "platform/store/Store.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
  const bool setting = Settings::IsSettingsKey(key);
  if (!GameData::IsSavedKey(key) && !setting) {
    *error = "--set: the game reads no key '" + platform::log::Printable(key) + "'; it reads " +
             GameData::SavedKeyNames() + ", " + Settings::KeyNames();
    return false;
  }
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (GameData::StoredAsFloat(key)) {
    float f = 0;
    auto [p, ec] = platform::FloatFromChars(begin, end, f);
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
  // A setting out of its range is a typing mistake, not a save to test the game against.
  if (setting && !Settings::InRange(key, i)) {
    *error = "--set " + key + ": " + text + " is out of range (" + Settings::RangeOf(key) + ")";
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
  if (options->bot) hooks = bot::WithBot(std::move(hooks), options->seed);
  // On the heap, as the save: in the browser the game's frames go on after main's stack has unwound.
  const auto app = std::make_unique<platform::App>(*options, std::move(hooks));
  if (!app->Prepare(savePath, &error)) return Fail(kBadUsage, error);
  // Without a display SDL would run the window invisibly, for ever.
  const bool windowed = !options->headless && options->screenshotPath.empty();
  if (windowed && !platform::Window::DisplayAvailable())
    return Fail(kCannotRun, std::string("no display to show the game on (") + platform::Window::NoDisplayReason() +
                                "); to play without a window try --headless --seconds 60");
  if (windowed) {
    // The window's class (X11) and app id (Wayland) name the installed desktop entry,
    // so that the desktop shows its icon and name for the window; a class set by the
    // player stays.
    setenv("SDL_VIDEO_X11_WMCLASS", CAKESHOP_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", CAKESHOP_APP_ID, 0);
    std::string iconError;
    platform::TexturePixels icon = content::WindowIcon(&iconError);
    if (!icon.valid()) platform::log::Warning("the window has no icon: {}", iconError);
    app->SetWindowIcon(std::move(icon));
  }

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
  // The player's settings are not progress: a reset keeps them.
  if (options->reset) Settings::EraseProgress(*store);
  for (const SetValue& v : sets) {
    if (std::holds_alternative<int>(v.value))
      store->SetInt(v.key, std::get<int>(v.value));
    else
      store->SetFloat(v.key, std::get<float>(v.value));
  }
  return app->Run(*store);
}
