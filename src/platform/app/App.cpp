#include "platform/app/App.h"

#include "platform/app/OutputFile.h"
#include "platform/app/ScriptAim.h"
#include "platform/app/StateDump.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/Haptics.h"
#include "platform/services/NetworkReachability.h"
#include "platform/app/Window.h"
#include "platform/log/Log.h"
#include "platform/log/Printable.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

namespace platform {

namespace {
// Script times are sums of 1/60 s frames; this keeps "due now" from missing by a rounding error.
constexpr double kDueEpsilon = 1e-6;

bool UsesPointer(ScriptEvent::Verb verb) {
  return verb == ScriptEvent::Verb::Tap || verb == ScriptEvent::Verb::TapUi ||
         verb == ScriptEvent::Verb::TapScreen || verb == ScriptEvent::Verb::Drag ||
         verb == ScriptEvent::Verb::DragScreen || verb == ScriptEvent::Verb::DragUi;
}

}  // namespace

App::App(Options options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {}

bool App::Prepare(const std::string& savePath, std::string* error) {
  if (!options_.savePath.empty()) {
    // Only the default save's folder is made for the player; a folder typed by hand
    // that is not there is a typing mistake.
    const std::filesystem::path folder = std::filesystem::path(savePath).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      *error = "--save " + log::Printable(savePath) + ": the folder " + log::Printable(folder.string()) +
               " does not exist";
      return false;
    }
  }
  // A state dump may go to standard output ("-"); a picture may not.
  auto output = [&](const std::string& path, const std::string& what, bool mayBeStdout) {
    if (mayBeStdout && path == "-") return true;
    if (CanWriteOutput(path, savePath, error)) return true;
    *error = what + ": " + *error;
    return false;
  };
  if (!options_.scriptPath.empty()) {
    auto events = LoadScript(options_.scriptPath, error);
    if (!events) return false;
    for (const ScriptEvent& e : *events) {
      if (e.verb == ScriptEvent::Verb::Key && KeyFromName(e.target) == 0) {
        *error = Where(e) + "unknown key '" + log::Printable(e.target) + "'";
        return false;
      }
      if (e.verb == ScriptEvent::Verb::Dump && !output(e.target, Where(e) + "dump", true)) return false;
    }
    script_ = std::move(*events);
  }
  if (!options_.dumpPath.empty() && !output(options_.dumpPath, "--dump-state", true)) return false;
  if (!options_.screenshotPath.empty() && !output(options_.screenshotPath, "--screenshot", false)) return false;
  return true;
}

std::string App::Where(const ScriptEvent& e) const {
  return log::Printable(options_.scriptPath) + ":" + std::to_string(e.line) + ": ";
}

void App::StartWorld(World& world) {
  Input::Of(world);  // first system: input is read before anything else in a frame
  world.debug = options_.debug;
  world.AddSystem(AudioDevice::Open({.silent = fixedFrames()}));
  NetworkReachability::Install(world, ReachabilitySettings::ForRun(fixedFrames()));
  if (!fixedFrames()) Haptics::Of(world).OpenDevice();
  if (hooks_.buildScene) hooks_.buildScene(world);
  if (!options_.view.empty() && hooks_.showView) hooks_.showView(world, options_.view);
  if (options_.bot && hooks_.startBot) hooks_.startBot(world);
}

int App::Run(Store& store) {
  World world(&store, options_.seed);
  StartWorld(world);
  if (!options_.screenshotPath.empty()) return RunScreenshot(world);
  return options_.headless ? RunHeadless(world) : RunWindow(world);
}

bool App::WriteDump(World& world, const std::string& path) {
  nlohmann::json state = DumpState(world);
  if (hooks_.describe) hooks_.describe(world, state);
  std::string error;
  if (!WriteStateDump(state, path, &error)) {
    log::Error("{}", error);
    failed_ = true;
    return false;
  }
  return true;
}

void App::PressForScript(World& world, const ScriptEvent& e, glm::vec2 pixel) {
  Input& input = Input::Of(world);
  input.Push({InputEvent::Type::PointerDown, pixel});
  if (e.verb != ScriptEvent::Verb::Drag && e.verb != ScriptEvent::Verb::DragScreen) {
    nextFrame_.push_back({InputEvent::Type::PointerUp, pixel});
    return;
  }
  const glm::vec2 by = pointers_.ScaleLogical({e.x, e.y});
  if (!ui::IsOnScreen(world, pixel + by))
    log::Warning("{}the drag of '{}' leaves the screen; it stops at the edge", Where(e), log::Printable(e.target));
  drags_.push_back({pixel, by, world.timeExact(), e.seconds});
}

bool App::DragControlForScript(World& world, const ScriptEvent& e) {
  const ScriptAim from = ScriptAim::AtControl(world, e.target, {e.fromX, e.fromY});
  if (from.miss != ScriptAim::Miss::None) {
    log::Warning("{}nothing pressed for '{}' at {:.3f} s: {}", Where(e), log::Printable(e.target), world.timeExact(),
                 from.Reason(pointers_.ScaleLogical(glm::vec2(1.0f))));
    return false;
  }
  // The end is where the control shows at the press; it is let go there even if it moves.
  const glm::vec2 to = ui::ControlPoint(world, *world.Find(e.target), {e.x, e.y}).value_or(from.pixel);
  Input::Of(world).Push({InputEvent::Type::PointerDown, from.pixel});
  if (!ui::IsOnScreen(world, to))
    log::Warning("{}the drag of '{}' leaves the screen; it stops at the edge", Where(e), log::Printable(e.target));
  drags_.push_back({from.pixel, to - from.pixel, world.timeExact(), e.seconds});
  return true;
}

void App::FeedScript(World& world) {
  Input& input = Input::Of(world);
  // There is one pointer: a press waits until the last one has been released and no
  // drag holds it, or two taps due in one frame would merge into one. Later events
  // wait behind it, so the file order holds.
  bool pointerBusy = !drags_.empty();
  for (InputEvent& e : nextFrame_) {
    pointerBusy = pointerBusy || e.type == InputEvent::Type::PointerUp;
    input.Push(std::move(e));
  }
  nextFrame_.clear();
  const double now = world.timeExact();
  while (!failed_ && nextEvent_ < script_.size() && script_[nextEvent_].time <= now + kDueEpsilon) {
    if (pointerBusy && UsesPointer(script_[nextEvent_].verb)) break;
    const ScriptEvent& e = script_[nextEvent_++];
    switch (e.verb) {
      case ScriptEvent::Verb::TapScreen:
        PressForScript(world, e, pointers_.FromLogical({e.x, e.y}));
        pointerBusy = true;
        break;
      case ScriptEvent::Verb::DragScreen:
        PressForScript(world, e, pointers_.FromLogical({e.fromX, e.fromY}));
        pointerBusy = true;
        break;
      case ScriptEvent::Verb::Tap:
      case ScriptEvent::Verb::TapUi:
      case ScriptEvent::Verb::Drag: {
        const ScriptAim aim = e.verb == ScriptEvent::Verb::TapUi ? ScriptAim::AtControl(world, e.target)
                                                                 : ScriptAim::AtObject(world, e.target);
        if (aim.miss != ScriptAim::Miss::None) {
          log::Warning("{}nothing pressed for '{}' at {:.3f} s: {}", Where(e), log::Printable(e.target), now,
                       aim.Reason(pointers_.ScaleLogical(glm::vec2(1.0f))));
          break;
        }
        PressForScript(world, e, aim.pixel);
        pointerBusy = true;
        break;
      }
      case ScriptEvent::Verb::DragUi:
        if (DragControlForScript(world, e)) pointerBusy = true;
        break;
      case ScriptEvent::Verb::Key: {
        InputEvent down{InputEvent::Type::KeyDown};
        down.key = KeyFromName(e.target);
        InputEvent up = down;
        up.type = InputEvent::Type::KeyUp;
        input.Push(down);
        nextFrame_.push_back(up);
        break;
      }
      case ScriptEvent::Verb::Dump:
        WriteDump(world, e.target);
        break;
    }
  }
  FeedDrags(world);
}

void App::FeedDrags(World& world) {
  Input& input = Input::Of(world);
  const double now = world.timeExact();
  const glm::vec2 screen = ui::ScreenSize(world);
  for (auto it = drags_.begin(); it != drags_.end();) {
    double t = std::min(1.0, (now - it->start) / it->seconds);
    // A finger stops at the edge of the glass.
    glm::vec2 p = glm::clamp(it->from + it->by * static_cast<float>(t), glm::vec2(0.0f), screen);
    if (t > 0) input.Push({InputEvent::Type::PointerMove, p});
    if (t >= 1.0 - kDueEpsilon) {
      // Lifted on the next frame, as a finger is: the held object sees the last move first.
      nextFrame_.push_back({InputEvent::Type::PointerUp, p});
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }
}

int App::RunHeadless(World& world) {
  const double end = options_.seconds.value_or(0.0);
  while (!failed_ && world.timeExact() + kDueEpsilon < end) {
    FeedScript(world);
    world.Frame(Clock::kHeadlessFrameTime);
  }
  if (!failed_) FeedScript(world);  // events due at the very end, dumps among them
  if (failed_ || (!options_.dumpPath.empty() && !WriteDump(world, options_.dumpPath))) return 1;
  return 0;
}

int App::RunWindow(World& world) {
  Window window;
  std::string error;
  if (!window.Open("Cake Shop", false, &error)) {
    log::Error("{} (try --headless)", error);
    return 1;
  }
  window.SetIcon(windowIcon_);
  if (!RenderSystem::Install(world, &error)) {
    log::Error("cannot draw: {} (try --headless)", error);
    return 1;
  }
  Input& input = Input::Of(world);
  const double end = options_.seconds.value_or(-1.0);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  while (window.Pump(input)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (window.paused()) {
      // Minimised or in the background: the game's clock stands still, as on a phone.
      SDL_Delay(50);
      continue;
    }
    // The interface follows the drawable size, so it scales on a high-DPI screen and after a resize.
    ui::SetScreenSize(world, window.drawableSize());
    world.Static<Screen>().dpiScale = window.pixelScale();
    pointers_ = window.pointers();
    FeedScript(world);
    if (failed_) return 1;
    world.Frame(static_cast<float>(dt));  // draws in the renderer's stage
    window.Present();
    // Without vsync, hold the frame rate the game asked for.
    if (world.targetFrameRate > 0) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      double budget = 1.0 / world.targetFrameRate;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    if (end >= 0 && world.timeExact() + kDueEpsilon >= end) break;
  }
  if (!options_.dumpPath.empty() && !WriteDump(world, options_.dumpPath)) return 1;
  return 0;
}

int App::RunScreenshot(World& world) {
  Window window;
  std::string error;
  // Hidden; on a machine without a display, through SDL's offscreen driver.
  if (!window.Open("Cake Shop", true, &error)) {
    log::Error("--screenshot: {}", error);
    return 1;
  }
  RenderSystem* renderer = RenderSystem::Install(world, &error);
  const glm::ivec2 size(Window::kDefaultWidth, Window::kDefaultHeight);
  if (!renderer || !renderer->SetOffscreenSize(size)) {
    log::Error("--screenshot: cannot draw: {}", renderer ? "no offscreen framebuffer" : error);
    return 1;
  }
  ui::SetScreenSize(world, size);
  // The headless rules, drawing only the last frame: at least one frame, so every Start has run.
  renderer->enabled = false;
  const double end = options_.seconds.value_or(0.0);
  while (!failed_ && world.timeExact() + Clock::kHeadlessFrameTime + kDueEpsilon < end) {
    FeedScript(world);
    world.Frame(Clock::kHeadlessFrameTime);
  }
  if (!failed_) FeedScript(world);
  if (failed_) return 1;
  renderer->enabled = true;
  world.Frame(Clock::kHeadlessFrameTime);
  TexturePixels picture;
  picture.width = size.x;
  picture.height = size.y;
  renderer->ReadPixels(picture.rgba, nullptr);
  if (!PngFile::Write(options_.screenshotPath, picture, &error)) {
    log::Error("--screenshot: {}", error);
    return 1;
  }
  if (!options_.dumpPath.empty() && !WriteDump(world, options_.dumpPath)) return 1;
  return 0;
}

}  // namespace platform
