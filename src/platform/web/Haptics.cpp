// The browser backend of Haptics: the page's vibration call (navigator.vibrate), where
// the browser has one. Under node, and in browsers without it, pulses only count.
#include "platform/services/Haptics.h"

#include "platform/scene/World.h"

#include <emscripten/emscripten.h>

// The browser's vibration stands for the device: one, always there while it exists.
struct _SDL_Haptic {};

namespace {

_SDL_Haptic browserVibration;

EM_JS(int, BrowserCanVibrate, (), {
  return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
});

EM_JS(void, BrowserVibrate, (int milliseconds), {
  try { navigator.vibrate(milliseconds); } catch (e) {}
});

}  // namespace

namespace platform {

Haptics& Haptics::Of(World& world) { return world.Static<Haptics>(); }

Haptics::~Haptics() { CloseDevice(); }

bool Haptics::OpenDevice() {
  if (!device_ && BrowserCanVibrate()) device_ = &browserVibration;
  return device_ != nullptr;
}

void Haptics::CloseDevice() { device_ = nullptr; }

// The browser's call takes only a length: the strength is the phone's own.
void Haptics::PulseWarning() {
  if (!enabled) return;
  ++pulses_;
  if (device_) BrowserVibrate(static_cast<int>(kWarningLengthMs));
}

}  // namespace platform
