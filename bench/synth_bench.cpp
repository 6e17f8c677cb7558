// Start-up cost of making the sounds: the game's eleven effect clips, and a music
// loop, at the default 22050 Hz.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/Clips.h"
#include "platform/audio/Synth.h"

namespace {

using platform::AudioClipPtr;
using platform::Envelope;
using platform::Filter;
using platform::FilterKind;
using platform::Synth;
using platform::SynthNote;
using platform::SynthVoice;
using platform::Waveform;

// Fields not passed in, such as the vibrato, keep SynthVoice's defaults; a caller that wants them
// sets them on the returned voice.
SynthVoice Voice(Waveform wave, float duration, float frequency, float frequencyEnd, Envelope envelope,
                 Filter filter = {}) {
  SynthVoice v;
  v.wave = wave;
  v.duration = duration;
  v.frequency = frequency;
  v.frequencyEnd = frequencyEnd;
  v.envelope = envelope;
  v.filter = filter;
  return v;
}

// Builds three note lists over the same 16 s (32 beats of 0.5 s), then hands each list with its
// own voice to one Synth. The length set is 16.2 s: the extra 0.2 s matches the span given to
// MakeSeamlessLoop, so the two should change together.
AudioClipPtr MusicLoop() {
  // 8 bars of 4 beats at 120 beats a minute: a melody, a bass line and a pad.
  constexpr float kBeat = 0.5f;
  constexpr int kBars = 8;
  const int melody[] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 12, 10, 8, 7};
  const int bass[] = {-21, -16, -18, -13};
  std::vector<SynthNote> lead, low, pad;
  // The melody has 16 steps, so it plays twice over the 32 beats: i = 17 takes melody[1], which is
  // 7, at 8.5 s.
  for (int i = 0; i < kBars * 4; ++i)
    lead.push_back(
        {.start = kBeat * i, .frequency = Synth::NoteFrequency(static_cast<float>(melody[i % 16])), .gain = 0.5f});
  for (int bar = 0; bar < kBars; ++bar) {
    // The bass holds one pitch for a whole bar and repeats after four bars: bar 5, beat 2 starts
    // at 11 s with bass[1], which is -16.
    for (int beat = 0; beat < 4; ++beat)
      low.push_back(
          {.start = kBeat * (bar * 4 + beat), .frequency = Synth::NoteFrequency(static_cast<float>(bass[bar % 4]))});
    // One pad note a bar, 24 note steps above that bar's bass: -16 becomes 8 in bar 1. Its 1.9 s
    // duration stays just under the 2 s between bars.
    pad.push_back({.start = kBeat * 4 * bar,
                   .frequency = Synth::NoteFrequency(static_cast<float>(bass[bar % 4] + 24)),
                   .gain = 0.3f});
  }
  SynthVoice leadVoice =
      Voice(Waveform::Triangle, 0.35f, 440, 0, {.attack = 0.01f, .decay = 0.1f, .sustain = 0.6f, .release = 0.1f});
  leadVoice.vibratoRate = 5;
  leadVoice.vibratoDepth = 0.15f;
  SynthVoice bassVoice =
      Voice(Waveform::Saw, 0.4f, 110, 0, {.attack = 0.005f, .decay = 0.2f, .sustain = 0.4f, .release = 0.05f},
            {.kind = FilterKind::LowPass, .cutoff = 600});
  SynthVoice padVoice = Voice(Waveform::Square, 1.9f, 220, 0, {.attack = 0.3f, .sustain = 1.0f, .release = 0.3f},
                              {.kind = FilterKind::LowPass, .cutoff = 900});
  return Synth()
      .AddNotes(leadVoice, lead)
      .AddNotes(bassVoice, low)
      .AddNotes(padVoice, pad)
      .SetLength(kBars * 4 * kBeat + 0.2f)
      .MakeSeamlessLoop(0.2f)
      .Normalize(0.5f)
      .Build("Music");
}

void BM_EffectClips(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    std::vector<AudioClipPtr> clips = content::SoundClips();
    benchmark::DoNotOptimize(clips.data());
    // Cleared on each pass, so the counter reports the audio of one set of clips, not the sum over
    // all iterations.
    seconds = 0;
    for (const AudioClipPtr& c : clips) seconds += c->length();
  }
  state.counters["clips"] = 11;
  state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_EffectClips)->Unit(benchmark::kMillisecond);

// The note lists and voices are rebuilt inside the timed loop, so their cost counts along with the
// synthesis.
void BM_MusicLoop(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    AudioClipPtr clip = MusicLoop();
    benchmark::DoNotOptimize(clip.get());
    seconds = clip->length();
  }
  state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
