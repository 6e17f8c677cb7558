#include "platform/audio/AudioDevice.h"

#include "platform/audio/OpenALAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/log/Log.h"

namespace platform {

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceParams& params) {
  if (params.silent) return std::make_unique<SilentAudioDevice>();
  if (auto device = OpenALAudioDevice::Create(params.deviceName)) return device;
  log::Info("no sound device could be opened; playing without sound");
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace platform
