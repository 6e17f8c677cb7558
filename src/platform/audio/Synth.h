#pragma once
// Synth: makes the game's clips at start-up from a few voices each.
//
//   SynthVoice thud{.wave = Waveform::Sine, .duration = 0.08f, .frequency = 180, .frequencyEnd = 60};
//   thud.envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0.0f, .release = 0.05f};
//   AudioClipPtr clip = Synth().Add(thud).Normalize().Build("CakeDown");
//
// Voices are mixed at their start offsets; the mix grows to hold every voice's
// release. Everything is deterministic: noise comes from the synth's own
// generator, seeded at construction, so the same calls in the same order give
// the same samples on every run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

enum class Waveform : uint8_t {
  Sine,
  Square,  // band-limited edges; see SynthVoice::duty
  Triangle,
  Saw,         // band-limited, rising
  WhiteNoise,  // flat spectrum
  PinkNoise,   // -3 dB per octave: hiss with body (brushes, wind)
  BrownNoise,  // -6 dB per octave: rumble (crowds, distant traffic)
};

// Level over a voice's life, 0..1. Attack and decay run from note on; the
// release starts at note off from wherever the level then is.
struct Envelope {
  float attack = 0.005f;  // seconds from 0 up to full level (0: starts at full level)
  float decay = 0.0f;     // seconds from full level down to the sustain level
  float sustain = 1.0f;   // level held until note off, 0..1
  float release = 0.02f;  // seconds from the level at note off down to 0
};

enum class FilterKind : uint8_t {
  None,
  LowPass,   // one pole, -6 dB per octave above the cutoff
  HighPass,  // one pole, -6 dB per octave below the cutoff
  BandPass,  // biquad, 0 dB at the centre frequency
};

struct Filter {
  FilterKind kind = FilterKind::None;
  float cutoff = 1000.0f;  // Hz at the start: the corner, or the band's centre; 10..0.45 × sample rate
  float cutoffEnd = 0.0f;  // Hz at the end (an exponential sweep); 0: stays at cutoff
  float q = 1.0f;          // band-pass only: centre / bandwidth, 0.1..30
};

struct SynthVoice {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;         // seconds from the start of the mix (negative: 0)
  float duration = 0.2f;      // seconds from note on to note off; the release follows
  float frequency = 440.0f;   // Hz at note on (tones only)
  float frequencyEnd = 0.0f;  // Hz at the end of the release (an exponential sweep); 0: no sweep
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones up and down; 0: no vibrato
  float duty = 0.5f;          // square only: the high part of each period, 0.05..0.95
  float gain = 1.0f;          // level at full envelope, before mixing
  Envelope envelope;
  Filter filter;  // applied to this voice alone
};

// One note of a sequence: the voice played again with these changes.
struct SynthNote {
  float start = 0.0f;        // seconds, added to the voice's own start
  float frequency = 440.0f;  // Hz; a sweep keeps its ratio
  float duration = 0.0f;     // seconds of note on; 0: the voice's own
  float gain = 1.0f;         // times the voice's gain
};

class Synth {
 public:
  static constexpr int kDefaultSampleRate = 22050;  // Hz: plenty for effects, cheap to make and hold

  explicit Synth(int sampleRate = kDefaultSampleRate, uint64_t seed = 1);

  // Hz of an equal-tempered note `semitones` above A4 (440 Hz); negative: below.
  static float NoteFrequency(float semitones);

  int sampleRate() const { return sampleRate_; }
  float length() const;  // seconds of the mix so far
  const std::vector<float>& samples() const { return mix_; }

  // Mixes one voice in at its start.
  Synth& Add(const SynthVoice& voice);
  // Mixes the voice once per note (a melody, a drum pattern).
  Synth& AddNotes(const SynthVoice& voice, const std::vector<SynthNote>& notes);
  // Pads with silence or cuts to exactly `seconds`.
  Synth& SetLength(float seconds);
  // Filters the whole mix so far.
  Synth& ApplyFilter(const Filter& filter);
  // Multiplies every sample.
  Synth& Gain(float factor);
  // Scales the mix so its highest peak is `peak` (0..1); a silent mix stays silent.
  Synth& Normalize(float peak = 0.9f);
  // Makes the mix loop without a click: its last `crossfade` seconds fade into its
  // first ones (equal power), and the mix becomes that much shorter. Render the
  // loop `crossfade` seconds longer than it should last. At most half the mix.
  Synth& MakeSeamlessLoop(float crossfade);

  // The mix as a clip, clipped to [-1, 1]. The mix moves into the clip: the synth
  // starts over empty (its noise generator goes on where it was).
  AudioClipPtr Build(std::string name);

 private:
  size_t Samples(float seconds) const;
  uint64_t NextSeed();
  void MixVoice(const SynthVoice& voice);

  int sampleRate_;
  uint64_t seedState_;
  std::vector<float> mix_;
};

}  // namespace platform
