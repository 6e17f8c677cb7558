#pragma once
// SilentAudioDevice: the output of headless runs and of machines without sound.
// It renders nothing; sources still start, end and pause by the game clock.
#include "platform/audio/AudioDevice.h"

namespace platform {

class SilentAudioDevice : public AudioDevice {
 public:
  const char* backendName() const override { return "silent"; }
  bool audible() const override { return false; }
  AudioStats stats() const override { return {}; }
  void Track(AudioSource&) override {}
};

}  // namespace platform
