#pragma once
// AudioClip: a named run of mono samples at a sample rate. Clips are made once
// (synthesized at start-up) and shared read-only by every source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr int kMinSampleRate = 1000;    // Hz; lower rates are raised to this
  static constexpr int kMaxSampleRate = 192000;  // Hz; higher rates are cut to this

  // Float samples, nominally in [-1, 1] (values outside are clipped when played).
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  // 16-bit samples, full scale ±32767.
  AudioClip(std::string name, int sampleRate, const std::vector<int16_t>& samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // Hz
  size_t sampleCount() const { return samples_.size(); }
  const std::vector<float>& samples() const { return samples_; }
  // Seconds of sound at the normal pitch: sampleCount / sampleRate (0 for an empty clip).
  float length() const { return static_cast<float>(lengthExact()); }
  double lengthExact() const;
  // The samples clipped to [-1, 1] and scaled to ±32767, for 16-bit playback.
  std::vector<int16_t> ToInt16() const;

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
