/*
 * Keeps mono samples as floats whichever form they arrive in, and converts them back to 16-bit on
 * request.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kInt16Scale = 32767.0f;
}

// The clamp also keeps the rate above zero, which lengthExact relies on when it divides.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::clamp(sampleRate, kMinSampleRate, kMaxSampleRate)),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<int16_t>& samples)
    : AudioClip(std::move(name), sampleRate, std::vector<float>(samples.size())) {
  // The delegated constructor has already sized samples_, so this writes in place. -32768 / 32767
  // falls just below -1, hence the max.
  std::transform(samples.begin(), samples.end(), samples_.begin(),
                 [](int16_t s) { return std::max(-1.0f, static_cast<float>(s) / kInt16Scale); });
}

double AudioClip::lengthExact() const { return static_cast<double>(samples_.size()) / sampleRate_; }

std::vector<int16_t> AudioClip::ToInt16() const {
  std::vector<int16_t> out(samples_.size());
  // Clamping before scaling keeps the result within int16_t: 1.5 becomes 32767 and -1.5 becomes
  // -32767.
  std::transform(samples_.begin(), samples_.end(), out.begin(),
                 [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kInt16Scale)); });
  return out;
}

}  // namespace platform
