// The browser backend of App's window runs. On the page the browser drives the frames
// (emscripten_set_main_loop_arg): RunWindow hands the loop to the browser and never
// returns, so what the frames use (the app, the world, the store) lives on the heap for
// as long as the page. The program for node runs headless only: main refuses a window
// (no display) and Prepare a screenshot before either gets here.
#include "platform/app/App.h"

#include "platform/app/FrameTimes.h"
#include "platform/app/Recorder.h"
#include "platform/app/ScriptAim.h"
#include "platform/app/StateDump.h"
#include "platform/app/Window.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

#include <emscripten.h>

#include <algorithm>
#include <functional>

namespace platform {

namespace {

void RunFrame(void* frame) { (*static_cast<std::function<void()>*>(frame))(); }

// What the page's test asks of the running game (see cakeshop_aim and cakeshop_state).
struct PageQueries {
  std::function<std::string(const std::string&)> aim;
  std::function<std::string()> state;
  FrameTimes frames;  // since the last cakeshop_frame_times
  std::string answer;  // kept until the next question, for the page to read
};

PageQueries& Queries() {
  static PageQueries queries;
  return queries;
}

}  // namespace

extern "C" {

// Where a finger would press a scene object or, for a name under UI/, a control, in the
// canvas's CSS pixels, as JSON: {"x":..,"y":..}, or {"miss":"why"}.
EMSCRIPTEN_KEEPALIVE const char* cakeshop_aim(const char* target) {
  PageQueries& q = Queries();
  q.answer = q.aim ? q.aim(target) : R"({"miss":"the game is not running"})";
  return q.answer.c_str();
}

// The state dump of --dump-state, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* cakeshop_state() {
  PageQueries& q = Queries();
  q.answer = q.state ? q.state() : "null";
  return q.answer.c_str();
}

// How fast the frames came since the last question (or the start), as --frame-times
// says natively: frames, their rate, each one's work in the page's thread.
EMSCRIPTEN_KEEPALIVE const char* cakeshop_frame_times() {
  PageQueries& q = Queries();
  q.answer = q.frames.Summary();
  q.frames = FrameTimes();
  return q.answer.c_str();
}

}  // extern "C"

int App::RunWindow(World& world) {
  if (!Window::DisplayAvailable()) {
    log::Error("no display to show the game on ({})", Window::NoDisplayReason());
    return kCannotRun;
  }
  // Both stay until the page is closed.
  auto* window = new Window;
  std::string error;
  if (!window->Open("Cake Shop", false, &error)) {
    log::Error("{}", error);
    return kCannotRun;
  }
  if (!RenderSystem::Install(world, &error)) {
    log::Error("cannot draw: {}", error);
    return kCannotRun;
  }
  const double end = options_.seconds.value_or(-1.0);
  auto* frame = new std::function<void()>([this, &world, window, end, last = emscripten_get_now()]() mutable {
    Input& input = Input::Of(world);
    window->Pump(input);
    const double now = emscripten_get_now();
    // A hidden page's frames are few and far between: a long gap is not game time.
    const double interval = (now - last) / 1000.0;
    const double dt = std::min(interval, 0.25);
    last = now;
    if (recorder_) recorder_->WindowState(window->focused(), window->minimized());
    if (window->paused()) return;  // the game's clock stands still, as on a phone
    ui::SetScreenSize(world, window->drawableSize());
    world.Static<Screen>().dpiScale = window->pixelScale();
    pointers_ = window->pointers();
    FeedScript(world);
    const float frameTime = static_cast<float>(dt);
    if (recorder_) recorder_->Frame(world, frameTime);
    world.Frame(frameTime);
    Queries().frames.Add(interval, (emscripten_get_now() - now) / 1000.0);
    if (failed_ || (end >= 0 && world.timeExact() + kDueEpsilon >= end)) {
      emscripten_cancel_main_loop();
      if (!failed_ && !options_.dumpPath.empty()) WriteDump(world, options_.dumpPath);
      std::string finishError;
      if (recorder_ && !recorder_->Finish(&finishError)) log::Error("{}", finishError);
    }
  });
  Queries().aim = [&world, window](const std::string& target) {
    const bool control = target.rfind("UI/", 0) == 0;
    const ScriptAim aim = control ? ScriptAim::AtControl(world, target) : ScriptAim::AtObject(world, target);
    nlohmann::json answer;
    if (aim.miss != ScriptAim::Miss::None) {
      answer["miss"] = aim.Reason(window->pointers().pixelsPerLogical());
    } else {
      answer["x"] = aim.pixel.x / window->pixelScale();
      answer["y"] = aim.pixel.y / window->pixelScale();
    }
    return answer.dump();
  };
  Queries().state = [this, &world]() {
    nlohmann::json state = DumpState(world);
    if (hooks_.describe) hooks_.describe(world, state);
    return state.dump();
  };
  // The browser's own rhythm (requestAnimationFrame); this call does not return.
  emscripten_set_main_loop_arg(RunFrame, frame, 0, 1);
  return 0;
}

int App::RunScreenshot(World&) {
  log::Error("--screenshot: this build draws no pictures to files; the native build does");
  return kBadUsage;
}

}  // namespace platform
