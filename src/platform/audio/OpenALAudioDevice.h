#pragma once
// OpenALAudioDevice: renders audio sources through OpenAL Soft.
//
// Each clip is uploaded once as a 16-bit buffer; each playing or paused source
// gets a library voice, started, paused, stopped and moved in step with the game
// clock once per frame (Render). Voices whose place drifts from the game clock
// by more than kDriftTolerance are moved back to it. A voice's gain is its
// source's volume × its group's volume × the master volume; the listener's is 1.
//
// The world is left-handed as seen (a camera looking along +z with up +y has +x
// on its right); OpenAL is right-handed, so every position and direction handed
// to it has x mirrored, listener and sources alike.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace platform {

class OpenALAudioDevice : public AudioDevice {
 public:
  static constexpr float kDriftTolerance = 0.15f;  // seconds between a voice's place and the game clock

  // Opens `deviceName` (empty: the default output); null when it cannot be opened.
  static std::unique_ptr<OpenALAudioDevice> Create(const std::string& deviceName = {});
  ~OpenALAudioDevice() override;
  OpenALAudioDevice(const OpenALAudioDevice&) = delete;
  OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

  const char* backendName() const override { return "openal"; }
  bool audible() const override { return true; }
  AudioStats stats() const override;
  void Track(AudioSource& source) override;
  void Render(World& world) override;

  // Whether the library itself is sounding this source's voice now.
  bool IsVoicePlaying(const AudioSource& source) const;
  // Seconds into the clip of this source's voice as the library reports it; -1 without a voice.
  float VoiceTime(const AudioSource& source) const;
  // Where the library hears this source's voice: -1 fully left of the listener,
  // +1 fully right, from the positions and orientation the library holds; 0 without a voice.
  float VoicePan(const AudioSource& source) const;
  // The gain the library holds for this source's voice (GainOf when last applied); -1 without a voice.
  float VoiceGain(const AudioSource& source) const;

 protected:
  void ApplyGains() override;

 private:
  struct Impl;
  explicit OpenALAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
