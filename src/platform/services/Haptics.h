#pragma once
// Haptics: the device's vibration, one per World. A pulse rumbles the first
// rumble-capable SDL haptic device when one has been opened and otherwise does
// nothing; either way it is counted, so tests and the state dump can see every
// pulse the game asked for. It never fails and never waits on the device.
//
//   platform::Haptics::Of(world).PulseWarning();
#include <cstdint>

struct _SDL_Haptic;

namespace platform {

class World;

class Haptics {
 public:
  static constexpr float kWarningStrength = 0.7f;      // rumble strength of a warning pulse, 0..1
  static constexpr uint32_t kWarningLengthMs = 150;    // milliseconds a warning pulse lasts

  // The world's haptics, made on first use with no device open (headless).
  static Haptics& Of(World& world);

  Haptics() = default;
  ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // Opens the first haptic device that can rumble; false when there is none (pulses then only count).
  bool OpenDevice();
  // Releases the device; later pulses only count.
  void CloseDevice();
  // True while a device is open.
  bool hasDevice() const { return device_ != nullptr; }

  // False: the player has switched vibration off, and every pulse does nothing at all.
  bool enabled = true;

  // One pulse of the warning kind: rumbles the open device (returns at once) and counts it;
  // nothing while not enabled.
  void PulseWarning();
  // Pulses made since the world began, with or without a device (none while not enabled).
  int64_t pulsesRequested() const { return pulses_; }

 private:
  _SDL_Haptic* device_ = nullptr;
  bool subsystemInitialised_ = false;
  int64_t pulses_ = 0;
};

}  // namespace platform
