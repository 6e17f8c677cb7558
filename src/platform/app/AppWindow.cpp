// The native backend of App's window runs: SDL's window and clock, and the offscreen
// picture of --screenshot.
#include "platform/app/App.h"

#include "platform/app/FrameTimes.h"
#include "platform/app/Recorder.h"
#include "platform/app/Window.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

#include <SDL.h>

namespace platform {

int App::RunWindow(World& world) {
  Window window;
  std::string error;
  if (!window.Open("Cake Shop", false, &error)) {
    log::Error("{} (try --headless)", error);
    return 1;
  }
  window.SetIcon(windowIcon_);
  if (options_.windowWidth > 0) window.Resize({options_.windowWidth, options_.windowHeight});
  if (!RenderSystem::Install(world, &error)) {
    log::Error("cannot draw: {} (try --headless)", error);
    return 1;
  }
  Input& input = Input::Of(world);
  const double end = options_.seconds.value_or(-1.0);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  FrameTimes frameTimes;
  // The recording gets the last frame's lines however the run ends.
  auto finish = [&](int code) {
    if (options_.frameTimes) log::Info("{} at {}x{} pixels", frameTimes.Summary(), window.drawableSize().x,
                                       window.drawableSize().y);
    if (recorder_ && !recorder_->Finish(&error)) {
      log::Error("{}", error);
      code = kCannotRun;
    }
    return code;
  };
  while (window.Pump(input)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (recorder_) recorder_->WindowState(window.focused(), window.minimized());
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
    if (failed_) return finish(1);
    const float frameTime = static_cast<float>(dt);
    if (recorder_) recorder_->Frame(world, frameTime);
    world.Frame(frameTime);  // draws in the renderer's stage
    window.Present();
    if (options_.frameTimes)
      frameTimes.Add(dt, static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond);
    // Without vsync, hold the frame rate the game asked for.
    if (world.targetFrameRate > 0) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      double budget = 1.0 / world.targetFrameRate;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    if (end >= 0 && world.timeExact() + kDueEpsilon >= end) break;
  }
  if (!options_.dumpPath.empty() && !WriteDump(world, options_.dumpPath)) return finish(1);
  return finish(0);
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
