// Start-up cost of making the sounds: a set of eleven effect clips of 0.1 to 2 s
// like the game's, and a music loop, at the default 22050 Hz.
#include <benchmark/benchmark.h>

#include <vector>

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

// Bursts of the same noise every `period` seconds (chewing, scrubbing).
Synth& Bursts(Synth& synth, SynthVoice burst, float period, int count) {
  for (int i = 0; i < count; ++i) {
    burst.start = period * static_cast<float>(i);
    synth.Add(burst);
  }
  return synth;
}

std::vector<AudioClipPtr> EffectClips() {
  const Envelope pluck{.attack = 0.002f, .decay = 0.05f, .sustain = 0.0f, .release = 0.05f};
  std::vector<AudioClipPtr> clips;
  clips.push_back(
      Synth()
          .Add(Voice(Waveform::Sine, 0.06f, 900, 400, pluck))
          .Add(Voice(Waveform::WhiteNoise, 0.01f, 0, 0, pluck, {.kind = FilterKind::HighPass, .cutoff = 3000}))
          .Normalize()
          .Build("DecorationLands"));
  clips.push_back(Synth()
                      .Add(Voice(Waveform::Sine, 0.15f, 160, 50,
                                 {.attack = 0.003f, .decay = 0.1f, .sustain = 0.3f, .release = 0.1f}))
                      .Add(Voice(Waveform::BrownNoise, 0.1f, 0, 0, pluck, {.kind = FilterKind::LowPass, .cutoff = 400}))
                      .Normalize()
                      .Build("CakeDown"));
  SynthVoice squeeze = Voice(Waveform::PinkNoise, 1.1f, 0, 0, {.attack = 0.05f, .release = 0.0f},
                             {.kind = FilterKind::BandPass, .cutoff = 700, .cutoffEnd = 1100, .q = 3});
  clips.push_back(Synth().Add(squeeze).MakeSeamlessLoop(0.1f).Normalize(0.7f).Build("Icing"));
  SynthVoice brush = Voice(Waveform::WhiteNoise, 1.3f, 0, 0, {.attack = 0.05f, .release = 0.0f},
                           {.kind = FilterKind::BandPass, .cutoff = 3500, .cutoffEnd = 2500, .q = 1.5f});
  clips.push_back(Synth().Add(brush).MakeSeamlessLoop(0.1f).Normalize(0.6f).Build("Brush"));
  clips.push_back(Synth()
                      .Add(Voice(Waveform::PinkNoise, 0.3f, 0, 0, {.attack = 0.15f, .sustain = 1.0f, .release = 0.2f},
                                 {.kind = FilterKind::BandPass, .cutoff = 400, .cutoffEnd = 3000, .q = 2}))
                      .Normalize()
                      .Build("Swoosh"));
  SynthVoice coin = Voice(Waveform::Square, 0.08f, 988, 0, {.attack = 0.002f, .release = 0.02f});
  coin.duty = 0.25f;
  clips.push_back(
      Synth()
          .AddNotes(coin, {{.start = 0.0f, .frequency = 988}, {.start = 0.08f, .frequency = 1319, .duration = 0.25f}})
          .Normalize(0.6f)
          .Build("Coin"));
  Synth eating;
  Bursts(eating,
         Voice(Waveform::WhiteNoise, 0.05f, 0, 0, {.attack = 0.01f, .decay = 0.04f, .sustain = 0.2f, .release = 0.06f},
               {.kind = FilterKind::BandPass, .cutoff = 1800, .q = 1.2f}),
         0.33f, 6);
  clips.push_back(eating.SetLength(2.0f).Normalize(0.6f).Build("Eating"));
  SynthVoice blip = Voice(Waveform::Triangle, 0.1f, 600, 900, {.attack = 0.005f, .release = 0.05f});
  blip.vibratoRate = 30;
  blip.vibratoDepth = 0.3f;
  clips.push_back(Synth().Add(blip).Normalize(0.7f).Build("Cream"));
  clips.push_back(Synth()
                      .Add(Voice(Waveform::BrownNoise, 2.1f, 0, 0, {.attack = 0.0f, .release = 0.0f},
                                 {.kind = FilterKind::LowPass, .cutoff = 300}))
                      .Add(Voice(Waveform::Sine, 2.1f, 196, 0, {.attack = 0.0f, .release = 0.0f}))
                      .MakeSeamlessLoop(0.1f)
                      .Normalize(0.4f)
                      .Build("Room"));
  clips.push_back(
      Synth()
          .Add(Voice(Waveform::WhiteNoise, 0.06f, 0, 0, pluck, {.kind = FilterKind::HighPass, .cutoff = 2500}))
          .Add(Voice(Waveform::Sine, 0.05f, 2100, 1800,
                     {.attack = 0.001f, .decay = 0.05f, .sustain = 0.0f, .release = 0.1f}))
          .Normalize()
          .Build("Knife"));
  Synth scrub;
  Bursts(scrub,
         Voice(Waveform::PinkNoise, 0.08f, 0, 0, {.attack = 0.03f, .release = 0.05f},
               {.kind = FilterKind::BandPass, .cutoff = 2200, .cutoffEnd = 1500, .q = 2}),
         0.166f, 10);
  clips.push_back(scrub.SetLength(1.76f).MakeSeamlessLoop(0.1f).Normalize(0.5f).Build("Cleaning"));
  return clips;
}

AudioClipPtr MusicLoop() {
  // 8 bars of 4 beats at 120 beats a minute: a melody, a bass line and a pad.
  constexpr float kBeat = 0.5f;
  constexpr int kBars = 8;
  const int melody[] = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 12, 10, 8, 7};
  const int bass[] = {-21, -16, -18, -13};
  std::vector<SynthNote> lead, low, pad;
  for (int i = 0; i < kBars * 4; ++i)
    lead.push_back(
        {.start = kBeat * i, .frequency = Synth::NoteFrequency(static_cast<float>(melody[i % 16])), .gain = 0.5f});
  for (int bar = 0; bar < kBars; ++bar) {
    for (int beat = 0; beat < 4; ++beat)
      low.push_back(
          {.start = kBeat * (bar * 4 + beat), .frequency = Synth::NoteFrequency(static_cast<float>(bass[bar % 4]))});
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
    std::vector<AudioClipPtr> clips = EffectClips();
    benchmark::DoNotOptimize(clips.data());
    seconds = 0;
    for (const AudioClipPtr& c : clips) seconds += c->length();
  }
  state.counters["clips"] = 11;
  state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_EffectClips)->Unit(benchmark::kMillisecond);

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
