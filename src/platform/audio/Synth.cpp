#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMinCutoff = 10.0f;          // Hz
constexpr float kMaxCutoffFraction = 0.45f;  // of the sample rate: below Nyquist
constexpr float kMaxToneFraction = 0.45f;    // of the sample rate
constexpr float kMinQ = 0.1f, kMaxQ = 30.0f;
constexpr float kMinDuty = 0.05f, kMaxDuty = 0.95f;
// A sweeping filter recomputes its coefficients this often; finer steps are inaudible.
constexpr int kFilterUpdateSamples = 16;
constexpr float kSemitonesPerOctave = 12.0f;
constexpr size_t kBlockSamples = 256;  // a voice is made this many samples at a time
static_assert(kBlockSamples % kFilterUpdateSamples == 0, "a sweep must step at the same samples whatever the blocks");
constexpr float kA4 = 440.0f;  // Hz

// sin(2π p) for p in [0, 1) from a table, interpolated: within 5e-6 of std::sin
// and a fraction of its cost, which matters for music made note by note.
constexpr int kSineTableSize = 1024;
using SineTable = std::array<float, kSineTableSize + 1>;  // one more entry: the interpolation's right end

const SineTable& Sines() {
  static const SineTable table = [] {
    SineTable t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
    return t;
  }();
  return table;
}

float SinCycle(const SineTable& table, float p) {
  float x = p * static_cast<float>(kSineTableSize);
  int i = static_cast<int>(x);
  float f = x - static_cast<float>(i);
  return table[i] + f * (table[i + 1] - table[i]);
}

// Smooths a jump of -2 at phase 0 over one sample each side, so square and saw
// waves do not alias into a buzz at the low sample rate.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// 2^x for the small exponents of a vibrato (|x| up to an octave), by a series:
// within 1e-4, and far cheaper than exp2f once per sample.
float Exp2Small(float x) {
  constexpr float kLn2 = 0.6931472f;
  constexpr float c2 = 1.0f / 2.0f, c3 = 1.0f / 6.0f, c4 = 1.0f / 24.0f, c5 = 1.0f / 120.0f;
  float y = x * kLn2;
  return 1.0f + y * (1.0f + y * (c2 + y * (c3 + y * (c4 + y * c5))));
}

float Wrap(float p) { return p >= 1.0f ? p - 1.0f : p; }

size_t ToSamples(float seconds, int rate) {
  return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * static_cast<float>(rate)));
}

// How the phase advances: a start step (periods per sample), an exponential
// sweep and an optional vibrato.
struct PitchPath {
  double step = 0.0;
  double sweep = 1.0;  // step factor per sample
  float vibratoOctaves = 0.0f;
  float vibratoStep = 0.0f;  // vibrato periods per sample
};

class Oscillator {
 public:
  Oscillator(Waveform wave, float duty, const PitchPath& pitch, uint64_t seed)
      : wave_(wave), duty_(std::clamp(duty, kMinDuty, kMaxDuty)), pitch_(pitch), step_(pitch.step), noise_(seed | 1u) {}

  // Fills `out` with the next samples.
  void Render(std::span<float> out) {
    switch (wave_) {
      case Waveform::Sine:
        return Tone(out, [&sines = sines_](float p, float) { return SinCycle(sines, p); });
      case Waveform::Triangle:
        return Tone(out, [](float p, float) { return 1.0f - 4.0f * std::abs(Wrap(p + 0.25f) - 0.5f); });
      case Waveform::Saw:
        return Tone(out, [](float p, float dt) {
          float t = Wrap(p + 0.5f);  // starts at 0, rising
          return 2.0f * t - 1.0f - PolyBlep(t, dt);
        });
      case Waveform::Square:
        return Tone(out, [duty = duty_](float p, float dt) {
          float fall = Wrap(p + 1.0f - duty);  // the phase measured from the falling edge
          return (p < duty ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(fall, dt);
        });
      case Waveform::WhiteNoise:
        return WhiteNoise(out);
      case Waveform::PinkNoise:
        return PinkNoise(out);
      case Waveform::BrownNoise:
        return BrownNoise(out);
    }
  }

 private:
  template <typename Shape>
  void Tone(std::span<float> out, Shape shape) {
    // Locals throughout: the output is float too, so members would be reloaded every sample.
    const PitchPath pitch = pitch_;
    double step = step_;
    float phase = phase_, vibrato = vibrato_;
    for (float& x : out) {
      float dt = static_cast<float>(step);
      if (pitch.vibratoOctaves != 0.0f) {
        dt *= Exp2Small(pitch.vibratoOctaves * SinCycle(sines_, vibrato));
        vibrato = Wrap(vibrato + pitch.vibratoStep);
      }
      dt = std::min(dt, kMaxToneFraction);
      x = shape(phase, dt);
      phase = Wrap(phase + dt);
      step *= pitch.sweep;
    }
    step_ = step;
    phase_ = phase;
    vibrato_ = vibrato;
  }

  // xorshift64*: fast, and its sequence depends on the seed alone.
  static float White(uint64_t& state) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    uint64_t bits = (state * 0x2545F4914F6CDD1DULL) >> 40;  // 24 bits
    return static_cast<float>(bits) * (2.0f / 16777216.0f) - 1.0f;
  }

  void WhiteNoise(std::span<float> out) {
    uint64_t state = noise_;
    for (float& x : out) x = White(state);
    noise_ = state;
  }

  // Paul Kellet's weighted sum of leaky integrators; about ±1 after the scale.
  void PinkNoise(std::span<float> out) {
    static constexpr float kScale = 0.11f;
    uint64_t state = noise_;
    auto [b0, b1, b2, b3, b4, b5, b6] = pink_;
    for (float& x : out) {
      float w = White(state);
      b0 = 0.99886f * b0 + w * 0.0555179f;
      b1 = 0.99332f * b1 + w * 0.0750759f;
      b2 = 0.96900f * b2 + w * 0.1538520f;
      b3 = 0.86650f * b3 + w * 0.3104856f;
      b4 = 0.55000f * b4 + w * 0.5329522f;
      b5 = -0.7616f * b5 - w * 0.0168980f;
      x = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f) * kScale;
      b6 = w * 0.115926f;
    }
    pink_ = {b0, b1, b2, b3, b4, b5, b6};
    noise_ = state;
  }

  // A leaky integral of white noise: the leak keeps it from wandering off.
  void BrownNoise(std::span<float> out) {
    static constexpr float kStep = 0.02f, kLeak = 1.0f / 1.02f, kScale = 3.5f;
    uint64_t state = noise_;
    float brown = brown_;
    for (float& x : out) {
      brown = (brown + kStep * White(state)) * kLeak;
      x = brown * kScale;
    }
    brown_ = brown;
    noise_ = state;
  }

  const SineTable& sines_ = Sines();
  Waveform wave_;
  float duty_;
  PitchPath pitch_;
  double step_;
  float phase_ = 0.0f;
  float vibrato_ = 0.0f;  // vibrato phase, periods
  uint64_t noise_;
  std::array<float, 7> pink_{};  // the pink filter's integrators
  float brown_ = 0.0f;
};

class FilterState {
 public:
  FilterState(const Filter& filter, int sampleRate, size_t length)
      : kind_(filter.kind),
        sampleRate_(sampleRate),
        cutoff_(ClampCutoff(filter.cutoff)),
        q_(std::clamp(filter.q, kMinQ, kMaxQ)) {
    if (filter.cutoffEnd > 0.0f && length > 0) {
      double ratio = ClampCutoff(filter.cutoffEnd) / cutoff_;
      sweep_ = std::pow(ratio, static_cast<double>(kFilterUpdateSamples) / static_cast<double>(length));
    }
    Update();
  }

  // Filters `samples` in place.
  void Process(std::span<float> samples) {
    if (kind_ == FilterKind::None) return;
    if (sweep_ == 1.0) return Run(samples);
    for (size_t at = 0; at < samples.size(); at += kFilterUpdateSamples) {
      Run(samples.subspan(at, std::min<size_t>(kFilterUpdateSamples, samples.size() - at)));
      cutoff_ = ClampCutoff(static_cast<float>(cutoff_ * sweep_));
      Update();
    }
  }

 private:
  // Locals throughout: the samples are float too, so members would be reloaded every sample.
  void Run(std::span<float> samples) {
    switch (kind_) {
      case FilterKind::LowPass: {
        float low = low_, a = alpha_;
        for (float& x : samples) x = low += a * (x - low);
        low_ = low;
        return;
      }
      case FilterKind::HighPass: {
        float low = low_, a = alpha_;
        for (float& x : samples) x -= low += a * (x - low);
        low_ = low;
        return;
      }
      case FilterKind::BandPass: {
        float x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
        const float b0 = b0_, a1 = a1_, a2 = a2_;
        for (float& x : samples) {
          float y = b0 * (x - x2) - a1 * y1 - a2 * y2;
          x2 = x1;
          x1 = x;
          y2 = y1;
          y1 = y;
          x = y;
        }
        x1_ = x1, x2_ = x2, y1_ = y1, y2_ = y2;
        return;
      }
      case FilterKind::None:
        return;
    }
  }

  double ClampCutoff(float hz) const {
    return std::clamp(static_cast<double>(hz), static_cast<double>(kMinCutoff),
                      static_cast<double>(kMaxCutoffFraction) * sampleRate_);
  }

  void Update() {
    double w = kTwoPi * cutoff_ / sampleRate_;
    if (kind_ == FilterKind::BandPass) {
      // The usual biquad band-pass with 0 dB at the centre (b1 = 0, b2 = -b0).
      double alpha = std::sin(w) / (2.0 * q_);
      double a0 = 1.0 + alpha;
      b0_ = static_cast<float>(alpha / a0);
      a1_ = static_cast<float>(-2.0 * std::cos(w) / a0);
      a2_ = static_cast<float>((1.0 - alpha) / a0);
    } else {
      alpha_ = static_cast<float>(1.0 - std::exp(-w));
    }
  }

  FilterKind kind_;
  int sampleRate_;
  double cutoff_;
  double q_;
  double sweep_ = 1.0;  // cutoff factor per update
  float alpha_ = 1.0f, low_ = 0.0f;
  float b0_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// The envelope as straight segments, with the release reaching 0 on the voice's
// last sample so a voice never ends on a click.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& e, size_t noteSamples, int sampleRate)
      : attack_(ToSamples(e.attack, sampleRate)),
        decay_(ToSamples(e.decay, sampleRate)),
        sustain_(std::clamp(e.sustain, 0.0f, 1.0f)),
        note_(noteSamples),
        release_(ToSamples(e.release, sampleRate)) {}

  size_t length() const { return note_ + release_; }

  // out[k] += gain × level(from + k) × in[k] for the voice's samples [from, from + count).
  void MixInto(float* out, const float* in, size_t from, size_t count, float gain) const {
    const Block block{out, in, from, from + count};
    size_t attackEnd = std::min(attack_, note_);
    size_t decayEnd = std::min(attack_ + decay_, note_);
    Ramp(block, 0, attackEnd, 0.0f, gain / ToFloat(std::max<size_t>(attack_, 1)));
    Ramp(block, attackEnd, decayEnd, gain * Held(attackEnd),
         -gain * (1.0f - sustain_) / ToFloat(std::max<size_t>(decay_, 1)));
    Ramp(block, decayEnd, note_, gain * sustain_, 0.0f);
    float atNoteOff = gain * Held(note_);
    float fall = atNoteOff / ToFloat(std::max<size_t>(release_, 1));
    Ramp(block, note_, length(), atNoteOff - fall, -fall);
  }

 private:
  struct Block {
    float* out;
    const float* in;
    size_t from, to;  // voice samples held by the block
  };

  // Sample counts convert through a signed integer: one instruction instead of
  // the long way an unsigned 64-bit value takes.
  static float ToFloat(size_t n) { return static_cast<float>(static_cast<int64_t>(n)); }

  // Level before the release, 0..1.
  float Held(size_t i) const {
    if (i < attack_) return ToFloat(i) / ToFloat(attack_);
    i -= attack_;
    if (i < decay_) return 1.0f - (1.0f - sustain_) * ToFloat(i) / ToFloat(decay_);
    return sustain_;
  }

  // The part inside the block of a straight segment over voice samples [begin, end):
  // level(i) = start + slope × (i - begin).
  static void Ramp(const Block& b, size_t begin, size_t end, float start, float slope) {
    size_t lo = std::max(begin, b.from), hi = std::min(end, b.to);
    for (size_t i = lo; i < hi; ++i) b.out[i - b.from] += (start + slope * ToFloat(i - begin)) * b.in[i - b.from];
  }

  size_t attack_, decay_;
  float sustain_;
  size_t note_, release_;
};

bool IsNoise(Waveform w) { return w == Waveform::WhiteNoise || w == Waveform::PinkNoise || w == Waveform::BrownNoise; }

}  // namespace

Synth::Synth(int sampleRate, uint64_t seed)
    : sampleRate_(std::clamp(sampleRate, AudioClip::kMinSampleRate, AudioClip::kMaxSampleRate)), seedState_(seed) {}

float Synth::NoteFrequency(float semitones) { return kA4 * std::exp2(semitones / kSemitonesPerOctave); }

float Synth::length() const { return static_cast<float>(mix_.size()) / static_cast<float>(sampleRate_); }

size_t Synth::Samples(float seconds) const { return ToSamples(seconds, sampleRate_); }

uint64_t Synth::NextSeed() {
  // splitmix64: each noise voice gets its own well-mixed seed.
  uint64_t z = (seedState_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

Synth& Synth::Add(const SynthVoice& voice) {
  MixVoice(voice);
  return *this;
}

void Synth::MixVoice(const SynthVoice& voice) {
  EnvelopeShape envelope(voice.envelope, Samples(voice.duration), sampleRate_);
  size_t count = envelope.length();
  if (count == 0) return;
  size_t first = Samples(voice.start);
  if (mix_.size() < first + count) mix_.resize(first + count, 0.0f);

  const double rate = sampleRate_;
  PitchPath pitch;
  pitch.step = std::max(voice.frequency, 0.0f) / rate;
  if (voice.frequencyEnd > 0.0f && voice.frequency > 0.0f)
    pitch.sweep = std::pow(static_cast<double>(voice.frequencyEnd) / voice.frequency, 1.0 / static_cast<double>(count));
  if (voice.vibratoRate > 0.0f) {
    pitch.vibratoOctaves = voice.vibratoDepth / kSemitonesPerOctave;
    pitch.vibratoStep = static_cast<float>(voice.vibratoRate / rate);
  }

  // One stage at a time over a block that stays in the cache: each loop is
  // simple, and a voice needs no buffer of its own.
  Oscillator oscillator(voice.wave, voice.duty, pitch, IsNoise(voice.wave) ? NextSeed() : 0);
  FilterState filter(voice.filter, sampleRate_, count);
  std::array<float, kBlockSamples> block;
  for (size_t from = 0; from < count; from += kBlockSamples) {
    std::span<float> part(block.data(), std::min(kBlockSamples, count - from));
    oscillator.Render(part);
    filter.Process(part);
    envelope.MixInto(mix_.data() + first + from, part.data(), from, part.size(), voice.gain);
  }
}

Synth& Synth::AddNotes(const SynthVoice& voice, const std::vector<SynthNote>& notes) {
  // Grow the mix once rather than note by note.
  size_t end = mix_.size();
  for (const SynthNote& note : notes) {
    float duration = note.duration > 0.0f ? note.duration : voice.duration;
    end = std::max(end, Samples(voice.start + note.start) + Samples(duration) + Samples(voice.envelope.release));
  }
  mix_.resize(end, 0.0f);
  for (const SynthNote& note : notes) {
    SynthVoice v = voice;
    v.start = voice.start + note.start;
    if (voice.frequencyEnd > 0.0f && voice.frequency > 0.0f)
      v.frequencyEnd = voice.frequencyEnd * note.frequency / voice.frequency;
    v.frequency = note.frequency;
    if (note.duration > 0.0f) v.duration = note.duration;
    v.gain = voice.gain * note.gain;
    MixVoice(v);
  }
  return *this;
}

Synth& Synth::SetLength(float seconds) {
  mix_.resize(Samples(seconds), 0.0f);
  return *this;
}

Synth& Synth::ApplyFilter(const Filter& filter) {
  FilterState(filter, sampleRate_, mix_.size()).Process(mix_);
  return *this;
}

Synth& Synth::Gain(float factor) {
  for (float& s : mix_) s *= factor;
  return *this;
}

Synth& Synth::Normalize(float peak) {
  float highest = 0.0f;
  for (float s : mix_) highest = std::max(highest, std::abs(s));
  if (highest > 0.0f) Gain(std::clamp(peak, 0.0f, 1.0f) / highest);
  return *this;
}

Synth& Synth::MakeSeamlessLoop(float crossfade) {
  size_t n = mix_.size();
  size_t m = std::min(Samples(crossfade), n / 2);
  if (m == 0) return *this;
  // The sample after the new end is the old sample n - m, which is where the
  // head now begins, so the loop point continues the sound as it was.
  const float quarter = static_cast<float>(kTwoPi / 4.0);
  for (size_t i = 0; i < m; ++i) {
    float t = quarter * static_cast<float>(i) / static_cast<float>(m);
    mix_[i] = mix_[i] * std::sin(t) + mix_[n - m + i] * std::cos(t);
  }
  mix_.resize(n - m);
  return *this;
}

AudioClipPtr Synth::Build(std::string name) {
  for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
  auto clip = std::make_shared<const AudioClip>(std::move(name), sampleRate_, std::move(mix_));
  mix_.clear();
  return clip;
}

}  // namespace platform
