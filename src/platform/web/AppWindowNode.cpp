// The program for node's window runs: it runs headless only:
// main refuses a window (no display) and Prepare a screenshot before either gets here.
#include "platform/app/App.h"

#include "platform/app/Window.h"
#include "platform/log/Log.h"

namespace platform {

int App::RunWindow(World&) {
  log::Error("no display to show the game on ({})", Window::NoDisplayReason());
  return kCannotRun;
}

int App::RunScreenshot(World&) {
  log::Error("--screenshot: this build draws no pictures to files; the native build does");
  return kBadUsage;
}

}  // namespace platform
