#pragma once
// AudioDevice: the sound output, a System of the World. Once per frame, after
// the frame's game logic, it puts the listener at the active camera and renders
// the audio sources that play. Sources keep their own timing by the game clock
// (see AudioSource), so a device can only make them heard, never change what
// they report.
//
//   world.AddSystem(AudioDevice::Open({.silent = headless}));
#include <array>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"

namespace platform {

struct AudioDeviceParams {
  bool silent = false;          // never open a sound device (headless runs)
  std::string deviceName = {};  // the output to open; empty: the system's default
};

// What a device holds now, for tests and the debug overlay.
struct AudioStats {
  int buffers = 0;        // clips uploaded to the sound library
  int voices = 0;         // sources being rendered (playing or paused)
  int playingVoices = 0;  // of those, the ones the library reports as sounding
  int droppedVoices = 0;  // starts that found no free library voice (heard as silence)
  int errors = 0;         // library errors seen since the device opened
};

class AudioDevice : public System {
 public:
  // The OpenAL device, or the silent one with params.silent or when no sound
  // device can be opened (one information line then; never a failure).
  static std::unique_ptr<AudioDevice> Open(const AudioDeviceParams& params = {});

  float masterVolume = 1.0f;  // 0..1, scales every source

  // A group's volume, 0..1 (1 until set).
  float GroupVolume(AudioGroup group) const { return groupVolumes_[static_cast<size_t>(group)]; }
  // Sets a group's volume (clamped to 0..1); every source of the group, playing or
  // paused, is heard at it at once, not from the next frame.
  void SetGroupVolume(AudioGroup group, float volume);
  // The gain a source is heard at: its volume × its group's volume × masterVolume, each clamped to 0..1.
  float GainOf(const AudioSource& source) const;

  virtual const char* backendName() const = 0;  // "openal" or "silent"
  virtual bool audible() const = 0;             // false for the silent device
  virtual AudioStats stats() const = 0;
  // Called by a source when it starts or resumes, so the device renders it from
  // the next frame on until it stops or is destroyed.
  virtual void Track(AudioSource& source) = 0;

 protected:
  // Called by SetGroupVolume: a device that renders applies the new gains now.
  virtual void ApplyGains() {}

 private:
  std::array<float, kAudioGroupCount> groupVolumes_{1.0f, 1.0f};
};

}  // namespace platform
