#include "platform/app/App.h"

#include "platform/app/StateDump.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/Haptics.h"
#include "platform/services/NetworkReachability.h"
#include "platform/app/Window.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

#include <SDL.h>

#include <cmath>
#include <limits>

namespace platform {

namespace {
// Script times are sums of 1/60 s frames; this keeps "due now" from missing by a rounding error.
constexpr double kDueEpsilon = 1e-6;

// The middle of a collider's shape in its object's frame: where a finger would aim.
glm::vec3 ShapeCentre(const ColliderShape& shape) {
  if (shape.kind != ColliderShape::Kind::Mesh) return shape.center;
  if (!shape.triangles || shape.triangles->vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const glm::vec3& v : shape.triangles->vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  return (lo + hi) * 0.5f;
}

bool UsesPointer(ScriptEvent::Verb verb) {
  return verb == ScriptEvent::Verb::Tap || verb == ScriptEvent::Verb::TapUi ||
         verb == ScriptEvent::Verb::TapScreen || verb == ScriptEvent::Verb::Drag;
}

}  // namespace

App::App(Options options, GameHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {}

bool App::Prepare(std::string* error) {
  if (!options_.scriptPath.empty()) {
    auto events = LoadScript(options_.scriptPath, error);
    if (!events) return false;
    for (const ScriptEvent& e : *events) {
      if (e.verb == ScriptEvent::Verb::Key && KeyFromName(e.target) == 0) {
        *error = options_.scriptPath + ":" + std::to_string(e.line) + ": unknown key '" + e.target + "'";
        return false;
      }
      if (e.verb == ScriptEvent::Verb::Dump && !CanWriteDump(e.target, error)) {
        *error = options_.scriptPath + ":" + std::to_string(e.line) + ": " + *error;
        return false;
      }
    }
    script_ = std::move(*events);
  }
  if (!options_.dumpPath.empty() && !CanWriteDump(options_.dumpPath, error)) return false;
  return true;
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
    return false;
  }
  return true;
}

bool App::ScreenPointOf(World& world, const std::string& path, glm::vec2* pixel, bool control) {
  SceneObject* o = world.Find(path);
  if (!o) return false;
  if (control) {
    auto centre = ui::ControlCenter(world, *o);
    if (!centre) return false;
    *pixel = *centre;
    return true;
  }
  Camera* camera = Camera::Active(world);
  if (!camera) return false;
  glm::vec3 target = o->transform().position();
  if (auto* collider = o->GetComponent<Collider>()) target = o->transform().TransformPoint(ShapeCentre(collider->Shape()));
  glm::vec3 p = camera->WorldToScreenPoint(target, ui::ScreenSize(world));
  if (p.z <= 0) return false;  // behind the camera
  *pixel = glm::vec2(p);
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
  while (nextEvent_ < script_.size() && script_[nextEvent_].time <= now + kDueEpsilon) {
    if (pointerBusy && UsesPointer(script_[nextEvent_].verb)) break;
    const ScriptEvent& e = script_[nextEvent_++];
    auto where = [&] { return options_.scriptPath + ":" + std::to_string(e.line) + ": "; };
    glm::vec2 pixel;
    switch (e.verb) {
      case ScriptEvent::Verb::Tap:
      case ScriptEvent::Verb::TapUi:
      case ScriptEvent::Verb::TapScreen:
        if (e.verb == ScriptEvent::Verb::TapScreen) {
          pixel = {e.x, e.y};
        } else if (!ScreenPointOf(world, e.target, &pixel, e.verb == ScriptEvent::Verb::TapUi)) {
          log::Warning("{}nothing to tap at '{}' at {:.3f} s", where(), e.target, now);
          break;
        }
        input.Push({InputEvent::Type::PointerDown, pixel});
        nextFrame_.push_back({InputEvent::Type::PointerUp, pixel});
        pointerBusy = true;
        break;
      case ScriptEvent::Verb::Drag:
        if (!ScreenPointOf(world, e.target, &pixel, false)) {
          log::Warning("{}nothing to drag at '{}' at {:.3f} s", where(), e.target, now);
          break;
        }
        input.Push({InputEvent::Type::PointerDown, pixel});
        drags_.push_back({pixel, {e.x, e.y}, now, e.seconds});
        pointerBusy = true;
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
  for (auto it = drags_.begin(); it != drags_.end();) {
    double t = std::min(1.0, (now - it->start) / it->seconds);
    glm::vec2 p = it->from + it->by * static_cast<float>(t);
    if (t > 0) input.Push({InputEvent::Type::PointerMove, p});
    if (t >= 1.0 - kDueEpsilon) {
      input.Push({InputEvent::Type::PointerUp, p});
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }
}

int App::RunHeadless(World& world) {
  const double end = options_.seconds.value_or(0.0);
  while (world.timeExact() + kDueEpsilon < end) {
    FeedScript(world);
    world.Frame(Clock::kHeadlessFrameTime);
  }
  FeedScript(world);  // events due at the very end, dumps among them
  if (!options_.dumpPath.empty() && !WriteDump(world, options_.dumpPath)) return 1;
  return 0;
}

int App::RunWindow(World& world) {
  Window window;
  std::string error;
  if (!window.Open("Cake Shop", false, &error)) {
    log::Error("{} (try --headless)", error);
    return 1;
  }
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
    FeedScript(world);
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
  while (world.timeExact() + Clock::kHeadlessFrameTime + kDueEpsilon < end) {
    FeedScript(world);
    world.Frame(Clock::kHeadlessFrameTime);
  }
  FeedScript(world);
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
