/*
 * Picks the backend once at opening, falling back from OpenAL to silence so the caller gets a
 * device either way, and multiplies source, group and master volume into one gain.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/OpenALAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceParams& params) {
  if (params.silent) return std::make_unique<SilentAudioDevice>();
  if (auto device = OpenALAudioDevice::Create(params.deviceName)) return device;
  log::Info("no sound device could be opened; playing without sound");
  return std::make_unique<SilentAudioDevice>();
}

void AudioDevice::SetGroupVolume(AudioGroup group, float volume) {
  groupVolumes_[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
  ApplyGains();
}

float AudioDevice::GainOf(const AudioSource& source) const {
  // The group factor needs no clamp because SetGroupVolume clamps on entry; 0.5 × 0.5 × 1 gives
  // 0.25.
  return std::clamp(source.volume, 0.0f, 1.0f) * GroupVolume(source.group) * std::clamp(masterVolume, 0.0f, 1.0f);
}

}  // namespace platform
