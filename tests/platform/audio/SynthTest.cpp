// The synthesizer: clip lengths, levels, pitch, envelope shape, filters,
// sequencing, loops, and the same samples for the same calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/Synth.h"

namespace platform {
namespace {

// A Synth made without a rate uses this one, so the helpers below can turn seconds into sample
// positions with it.
constexpr int kRate = Synth::kDefaultSampleRate;

// Returns a view into s and copies nothing, so s has to live as long as the result; a temporary
// lasts to the end of the full expression, which is enough for the nested calls below. Only the
// end is clamped to the clip, so from must lie inside it.
std::span<const float> Window(const std::vector<float>& s, float from, float to) {
  size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
  return std::span<const float>(s).subspan(a, b - a);
}

// Starting from 0 gives an empty window a peak of 0.
float Peak(std::span<const float> s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::abs(x));
  return p;
}

// Adds up in double, because a second of audio is tens of thousands of small squares and a float
// sum would lose their low digits.
float Rms(std::span<const float> s) {
  double sum = 0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Hz from the sign changes in a window: two per period.
float FrequencyByZeroCrossings(std::span<const float> s) {
  // A sample of exactly 0 counts as positive, so a wave that touches zero and turns back from
  // above adds no crossing.
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  // 440 Hz over 0.8 s changes sign about 704 times, and 704 / 2 / 0.8 gives 440. One crossing more
  // or less moves the result by 0.5 / window length: 10 Hz for 0.05 s, 5 Hz for 0.1 s. The
  // tolerances in the tests allow for that.
  return crossings / 2.0f / (static_cast<float>(s.size()) / kRate);
}

// Full level for nearly the whole duration, with 10 ms ramps. The release comes after the
// duration, so a default tone takes up 0.51 s.
SynthVoice Tone(Waveform wave, float frequency, float duration = 0.5f) {
  SynthVoice v;
  v.wave = wave;
  v.frequency = frequency;
  v.duration = duration;
  v.envelope = {.attack = 0.01f, .decay = 0.0f, .sustain = 1.0f, .release = 0.01f};
  return v;
}

// Voice a ends at 0.2 + 0.3 + 0.1 = 0.6 s and voice b at 0.1 + 0.01 = 0.11 s, so the latest end
// sets the length, not the sum or the last voice added.
TEST(SynthTest, MixLastsFromTheFirstStartToTheLastRelease) {
  SynthVoice a = Tone(Waveform::Sine, 440, 0.3f);
  a.start = 0.2f;
  a.envelope.release = 0.1f;
  SynthVoice b = Tone(Waveform::Square, 220, 0.1f);  // ends earlier: does not lengthen the mix
  Synth synth;
  synth.Add(a).Add(b);
  EXPECT_EQ(synth.samples().size(), static_cast<size_t>(0.6f * kRate));
  AudioClipPtr clip = synth.Build("blip");
  EXPECT_EQ(clip->name(), "blip");
  EXPECT_EQ(clip->sampleRate(), kRate);
  EXPECT_NEAR(clip->length(), 0.6f, 1.0f / kRate);
  // SetLength overrides the computed 0.6 s in both directions: 1.5 s extends the mix and 0.25 s
  // cuts it off inside the voice.
  EXPECT_NEAR(Synth().Add(a).SetLength(1.5f).Build("x")->length(), 1.5f, 1.0f / kRate);
  EXPECT_NEAR(Synth().Add(a).SetLength(0.25f).Build("x")->length(), 0.25f, 1.0f / kRate);
}

TEST(SynthTest, EveryWaveformIsAudibleWithinFullScaleAndTonesHaveTheirPitch) {
  struct Case {
    Waveform wave;
    float frequency;  // Hz; 0 for noise
  };
  const Case cases[] = {{Waveform::Sine, 440},     {Waveform::Sine, 97},     {Waveform::Square, 330},
                        {Waveform::Triangle, 262}, {Waveform::Saw, 523},     {Waveform::Saw, 1800},
                        {Waveform::WhiteNoise, 0}, {Waveform::PinkNoise, 0}, {Waveform::BrownNoise, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wave));
    SynthVoice v = Tone(c.wave, c.frequency, 1.0f);
    v.gain = 1.0f;
    AudioClipPtr clip = Synth().Add(v).Build("t");
    const std::vector<float>& s = clip->samples();
    EXPECT_LE(Peak(s), 1.0f);
    // A lower bound on the level, since a silent clip would pass the peak check.
    EXPECT_GT(Rms(s), 0.05f);
    if (c.frequency > 0) {
      // Leaves out 0.1 s at both ends to keep clear of the ramps. The 1% tolerance is tightest at
      // 97 Hz, where 0.97 Hz is still more than the 0.625 Hz that one crossing is worth.
      EXPECT_NEAR(FrequencyByZeroCrossings(Window(s, 0.1f, 0.9f)), c.frequency, c.frequency * 0.01f);
    }
  }
}

TEST(SynthTest, SweepAndVibratoMoveThePitch) {
  SynthVoice sweep = Tone(Waveform::Sine, 800, 1.0f);
  sweep.frequencyEnd = 200;
  // Without a release the mix ends at 1.0 s together with the duration, so the last window
  // measures the end of the sweep and no tail.
  sweep.envelope.release = 0.0f;
  std::vector<float> s = Synth().Add(sweep).samples();
  // An exponential sweep: halfway through it sits at the geometric mean.
  EXPECT_NEAR(FrequencyByZeroCrossings(Window(s, 0.0f, 0.05f)), 800 * std::pow(0.25f, 0.025f), 25);
  // The geometric mean of 800 and 200 is 400, while a linear sweep would be at 500 here. The
  // windows at both ends are compared with the pitch at their middle, 0.025 s from the end in
  // question: about 773 and 207 Hz.
  EXPECT_NEAR(FrequencyByZeroCrossings(Window(s, 0.45f, 0.55f)), 400, 15);
  EXPECT_NEAR(FrequencyByZeroCrossings(Window(s, 0.95f, 1.0f)), 200 * std::pow(4.0f, 0.025f), 15);

  SynthVoice wobble = Tone(Waveform::Sine, 440, 1.0f);
  wobble.vibratoRate = 2;  // one wobble per half second: high in the first quarter, low in the third
  wobble.vibratoDepth = 2;
  std::vector<float> w = Synth().Add(wobble).samples();
  // At 2 wobbles per second, 0 to 0.25 s lies above the base pitch and 0.25 to 0.5 s below it.
  // Both windows stay inside one half, so the deviations cannot cancel out.
  EXPECT_GT(FrequencyByZeroCrossings(Window(w, 0.05f, 0.2f)), 460);
  EXPECT_LT(FrequencyByZeroCrossings(Window(w, 0.3f, 0.45f)), 420);
}

TEST(SynthTest, EnvelopeRisesHoldsAndFallsToZero) {
  SynthVoice v = Tone(Waveform::Sine, 500, 0.6f);
  // The attack runs to 0.2 s, the decay to 0.3 s, the sustain to the note-off at 0.6 s and the
  // release to 0.9 s. The loops below step through these stretches.
  v.envelope = {.attack = 0.2f, .decay = 0.1f, .sustain = 0.5f, .release = 0.3f};
  const std::vector<float> s = Synth().Add(v).samples();
  ASSERT_EQ(s.size(), static_cast<size_t>(0.9f * kRate));
  // With whole periods in the window, its peak follows the envelope and not the phase of the sine.
  constexpr float kStep = 0.02f;  // ten periods per window
  auto peakAt = [&](float t) { return Peak(Window(s, t, t + kStep)); };
  for (float t = 0.0f; t + kStep < 0.2f; t += kStep) EXPECT_LT(peakAt(t), peakAt(t + kStep)) << "attack at " << t;
  EXPECT_NEAR(peakAt(0.19f), 1.0f, 0.05f);
  // Starts just after the decay has ended at 0.3 s and stops before a window could reach into the
  // release.
  for (float t = 0.32f; t < 0.58f; t += kStep) EXPECT_NEAR(peakAt(t), 0.5f, 0.01f) << "sustain at " << t;
  // Compares two neighbouring windows, so the bound keeps room for both before the clip ends.
  for (float t = 0.6f; t + 2 * kStep < 0.9f; t += kStep) EXPECT_GT(peakAt(t), peakAt(t + kStep)) << "release at " << t;
  // A straight fall from 0.5 over 0.3 s has 0.5 * 0.02 / 0.3 = 0.033 left when the last window
  // begins.
  EXPECT_LT(peakAt(0.9f - kStep), 0.04f);
  EXPECT_NEAR(s.back(), 0.0f, 1e-6f);
  EXPECT_EQ(s.front(), 0.0f);
}

// The note ends 0.1 s into a 0.4 s attack, at level 0.1 / 0.4 = 0.25. The release has to fall from
// there; starting it at the sustain level of 1 would make a jump, which the 0.26 limit catches.
TEST(SynthTest, NoteOffDuringTheAttackReleasesFromTheLevelReached) {
  SynthVoice v = Tone(Waveform::Sine, 500, 0.1f);
  v.envelope = {.attack = 0.4f, .decay = 0.0f, .sustain = 1.0f, .release = 0.1f};
  const std::vector<float> s = Synth().Add(v).samples();
  EXPECT_NEAR(Peak(Window(s, 0.08f, 0.1f)), 0.25f, 0.02f);
  EXPECT_LT(Peak(Window(s, 0.1f, 0.2f)), 0.26f);
}

TEST(SynthTest, FiltersPassAndCutWhereTheyShould) {
  struct Case {
    Filter filter;
    float tone;   // Hz
    float level;  // expected output / input RMS
    float tolerance;
  };
  // Tones far from the cutoff are nearly kept or nearly removed. 100 Hz is only an octave below
  // the 200 Hz low-pass, so it already loses a little. The last two band-pass tones lie two
  // octaves to either side of the centre.
  const Case cases[] = {
      {{.kind = FilterKind::None}, 3000, 1.0f, 0.01f},
      {{.kind = FilterKind::LowPass, .cutoff = 200}, 100, 0.9f, 0.05f},
      {{.kind = FilterKind::LowPass, .cutoff = 200}, 4000, 0.05f, 0.03f},
      {{.kind = FilterKind::HighPass, .cutoff = 2000}, 100, 0.05f, 0.03f},
      {{.kind = FilterKind::HighPass, .cutoff = 200}, 4000, 0.95f, 0.05f},
      {{.kind = FilterKind::BandPass, .cutoff = 1000, .q = 4}, 1000, 1.0f, 0.03f},
      {{.kind = FilterKind::BandPass, .cutoff = 1000, .q = 4}, 250, 0.05f, 0.03f},
      {{.kind = FilterKind::BandPass, .cutoff = 1000, .q = 4}, 4000, 0.05f, 0.03f},
  };
  for (const Case& c : cases) {
    SynthVoice v = Tone(Waveform::Sine, c.tone, 1.0f);
    // Rendered before the filter is set, as the reference for the ratio. The window starts at 0.2
    // s to let the filter settle first.
    float dry = Rms(Window(Synth().Add(v).samples(), 0.2f, 0.9f));
    v.filter = c.filter;
    float wet = Rms(Window(Synth().Add(v).samples(), 0.2f, 0.9f));
    EXPECT_NEAR(wet / dry, c.level, c.tolerance) << "filter " << static_cast<int>(c.filter.kind) << " at " << c.tone;
  }
  // A cutoff sweep opens a low-pass over the voice; the whole-mix filter acts like the voice's own.
  SynthVoice v = Tone(Waveform::Sine, 3000, 1.0f);
  v.filter = {.kind = FilterKind::LowPass, .cutoff = 100, .cutoffEnd = 9000};
  std::vector<float> s = Synth().Add(v).samples();
  EXPECT_LT(Rms(Window(s, 0.05f, 0.15f)) * 4, Rms(Window(s, 0.85f, 0.95f)));
  SynthVoice plain = Tone(Waveform::Sine, 3000, 1.0f);
  Filter low{.kind = FilterKind::LowPass, .cutoff = 300};
  plain.filter = low;
  std::vector<float> own = Synth().Add(plain).samples();
  // Back to the default filter, so that the tone is filtered once, by ApplyFilter, and not twice.
  plain.filter = {};
  std::vector<float> mixed = Synth().Add(plain).ApplyFilter(low).samples();
  EXPECT_NEAR(Rms(Window(own, 0.2f, 0.9f)), Rms(Window(mixed, 0.2f, 0.9f)), 1e-3f);
}

TEST(SynthTest, NotesSoundAtTheirOffsetsWithTheirPitch) {
  SynthVoice v = Tone(Waveform::Triangle, 440, 0.2f);
  // A note without a duration takes the 0.2 s of the voice; the last one brings its own 0.4 s and
  // ends, with the 10 ms release, at 1.41 s. Twelve steps of NoteFrequency are an octave: 880 Hz
  // up, 220 Hz down from 440.
  const std::vector<SynthNote> notes = {
      {.start = 0.0f, .frequency = Synth::NoteFrequency(0)},
      {.start = 0.5f, .frequency = Synth::NoteFrequency(12), .gain = 0.5f},
      {.start = 1.0f, .frequency = Synth::NoteFrequency(-12), .duration = 0.4f},
  };
  std::vector<float> s = Synth().AddNotes(v, notes).samples();
  EXPECT_NEAR(s.size(), 1.41f * kRate, 2);
  EXPECT_NEAR(FrequencyByZeroCrossings(Window(s, 0.02f, 0.18f)), 440, 10);
  EXPECT_NEAR(FrequencyByZeroCrossings(Window(s, 0.52f, 0.68f)), 880, 15);
  EXPECT_NEAR(FrequencyByZeroCrossings(Window(s, 1.02f, 1.38f)), 220, 5);
  EXPECT_NEAR(Peak(Window(s, 0.52f, 0.68f)), 0.5f, 0.02f);
  EXPECT_LT(Peak(Window(s, 0.25f, 0.48f)), 1e-6f);  // silence between notes
  // Nine steps down are 9/12 of an octave, about 261.6 Hz.
  EXPECT_FLOAT_EQ(Synth::NoteFrequency(-9), 440.0f * std::exp2(-0.75f));
}

TEST(SynthTest, NormalizeSetsThePeakAndBuildClipsOverloads) {
  SynthVoice v = Tone(Waveform::Sine, 300, 0.5f);
  v.gain = 0.2f;
  EXPECT_NEAR(Peak(Synth().Add(v).Normalize(0.9f).samples()), 0.9f, 1e-6f);
  // A peak of 0 has no factor that would raise it to the target.
  EXPECT_EQ(Peak(Synth().SetLength(0.1f).Normalize().samples()), 0.0f);  // silence stays silence
  // Loud voices add up past full scale; the clip holds them at ±1.
  v.gain = 1.0f;
  // Three equal voices run in phase and peak near 3 before Build limits them.
  AudioClipPtr loud = Synth().Add(v).Add(v).Add(v).Build("loud");
  EXPECT_FLOAT_EQ(Peak(loud->samples()), 1.0f);
}

TEST(SynthTest, SeamlessLoopJoinsItsEndToItsStart) {
  // 0.5 s of 333.5 Hz ends three quarters into a period: looped as it is, it clicks.
  SynthVoice v = Tone(Waveform::Sine, 333.5f, 0.6f);
  // No ramps, because a fade to zero at both ends would hide the jump that is measured here.
  v.envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
  auto jump = [](const std::vector<float>& s) { return std::abs(s.front() - s.back()); };
  // The most a full-level sine moves between neighbouring samples: sin(x + d) - sin(x) is at most
  // 2 sin(d / 2), with d = 2π * 333.5 / kRate.
  float largestStep = 2 * static_cast<float>(std::sin(M_PI * 333.5 / kRate));
  Synth raw;
  raw.Add(v).SetLength(0.5f);
  EXPECT_GT(jump(raw.samples()), 2 * largestStep);

  Synth loop;
  loop.Add(v).MakeSeamlessLoop(0.1f);
  // The crossfade uses up its own length: 0.6 - 0.1 = 0.5 s.
  EXPECT_NEAR(loop.length(), 0.5f, 1.0f / kRate);
  EXPECT_LT(jump(loop.samples()), largestStep * 1.01f);
  // A crossfade longer than half the mix is cut to half.
  EXPECT_NEAR(Synth().Add(v).MakeSeamlessLoop(10.0f).length(), 0.3f, 1.0f / kRate);
}

TEST(SynthTest, SameCallsGiveTheSameSamplesAndTheSeedChangesNoise) {
  // Builds everything anew from the seed, so two calls share no state. The mix takes in noise, a
  // filter sweep, a pitch sweep and vibrato.
  auto render = [](uint64_t seed) {
    Synth synth(kRate, seed);
    SynthVoice hiss = Tone(Waveform::PinkNoise, 0, 0.3f);
    hiss.filter = {.kind = FilterKind::BandPass, .cutoff = 2000, .cutoffEnd = 500, .q = 2};
    SynthVoice crackle = Tone(Waveform::WhiteNoise, 0, 0.1f);
    crackle.start = 0.1f;
    SynthVoice ping = Tone(Waveform::Square, 660, 0.2f);
    ping.frequencyEnd = 990;
    ping.vibratoRate = 6;
    ping.vibratoDepth = 0.5f;
    return synth.Add(hiss).Add(crackle).Add(ping).Normalize().Build("mix")->samples();
  };
  // Compares the samples exactly, with no tolerance.
  EXPECT_EQ(render(7), render(7));
  EXPECT_NE(render(7), render(8));
  // Two noise voices of one synth differ from each other.
  Synth synth;
  SynthVoice a = Tone(Waveform::WhiteNoise, 0, 0.1f);
  // Works on a copy, so synth still has its initial state when the next line adds its two voices.
  std::vector<float> first = Synth(synth).Add(a).samples();
  std::vector<float> both = synth.Add(a).Add(a).samples();
  EXPECT_NE(first, both);
  EXPECT_GT(Peak(both), Peak(first) * 1.05f);
}

}  // namespace
}  // namespace platform
