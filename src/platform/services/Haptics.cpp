/*
 * Rumbles an SDL haptic device that is opened on request and held until CloseDevice or
 * destruction. A pulse is counted before the device is looked at, so the count is the same with or
 * without one.
 */
#include "platform/services/Haptics.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <SDL.h>

namespace platform {

Haptics& Haptics::Of(World& world) { return world.Static<Haptics>(); }

Haptics::~Haptics() { CloseDevice(); }

bool Haptics::OpenDevice() {
  if (device_) return true;
  // The flag survives a search that finds no device, so a retry skips the init and CloseDevice
  // still makes one matching quit.
  if (!subsystemInitialised_) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      log::Info("haptics unavailable: {}", SDL_GetError());
      return false;
    }
    subsystemInitialised_ = true;
  }
  for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
    SDL_Haptic* candidate = SDL_HapticOpen(i);
    if (!candidate) continue;
    if (SDL_HapticRumbleSupported(candidate) == SDL_TRUE && SDL_HapticRumbleInit(candidate) == 0) {
      device_ = candidate;
    } else {
      SDL_HapticClose(candidate);
    }
  }
  return device_ != nullptr;
}

void Haptics::CloseDevice() {
  if (device_) {
    SDL_HapticClose(device_);
    device_ = nullptr;
  }
  // The device is closed first, while the subsystem its handle belongs to is still up.
  if (subsystemInitialised_) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    subsystemInitialised_ = false;
  }
}

void Haptics::PulseWarning() {
  if (!enabled) return;
  ++pulses_;
  // A failed rumble (device unplugged) is not the game's concern: the pulse is simply not felt.
  if (device_) SDL_HapticRumblePlay(device_, kWarningStrength, kWarningLengthMs);
}

}  // namespace platform
