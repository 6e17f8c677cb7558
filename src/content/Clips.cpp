#include "content/Clips.h"

#include "audio/MusicManger.h"
#include "audio/SoundEffectControl.h"
#include "platform/audio/Synth.h"

namespace content {

using platform::AudioClipPtr;
using platform::Envelope;
using platform::Filter;
using platform::FilterKind;
using platform::Synth;
using platform::SynthNote;
using platform::SynthVoice;
using platform::Waveform;

namespace {

// Loops are rendered this much longer and folded onto their start, so they never click.
constexpr float kLoopCrossfade = 0.15f;
constexpr float kPeak = 0.85f;       // one-shots
constexpr float kLoopPeak = 0.6f;    // loops sit under the one-shots

constexpr Envelope kPluck{.attack = 0.002f, .decay = 0.06f, .sustain = 0.0f, .release = 0.04f};
constexpr Envelope kHeld{.attack = 0.04f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};

SynthVoice Tone(Waveform wave, float start, float duration, float from, float to, Envelope envelope, float gain = 1.0f) {
  SynthVoice v;
  v.wave = wave;
  v.start = start;
  v.duration = duration;
  v.frequency = from;
  v.frequencyEnd = to;
  v.gain = gain;
  v.envelope = envelope;
  return v;
}

SynthVoice Noise(Waveform wave, float start, float duration, Envelope envelope, Filter filter, float gain = 1.0f) {
  SynthVoice v;
  v.wave = wave;
  v.start = start;
  v.duration = duration;
  v.gain = gain;
  v.envelope = envelope;
  v.filter = filter;
  return v;
}

// A decoration landing: a short bright pop that bends upwards.
AudioClipPtr Pop() {
  Synth s;
  s.Add(Tone(Waveform::Sine, 0.0f, 0.03f, 520.0f, 1400.0f, kPluck));
  s.Add(Noise(Waveform::WhiteNoise, 0.0f, 0.008f, kPluck, {.kind = FilterKind::HighPass, .cutoff = 2500.0f}, 0.4f));
  return s.Normalize(kPeak).Build("Pop");
}

// A cake flying onto a station: air rushing past, rising and falling in pitch.
AudioClipPtr Whoosh() {
  Synth s;
  s.Add(Noise(Waveform::PinkNoise, 0.0f, 0.22f, {.attack = 0.12f, .sustain = 1.0f, .release = 0.2f},
              {.kind = FilterKind::BandPass, .cutoff = 350.0f, .cutoffEnd = 2200.0f, .q = 2.5f}));
  return s.Normalize(kPeak).Build("Whoosh");
}

// Icing squeezed from the nozzle: a wet, wobbling hiss over a low squelch.
AudioClipPtr CreamSqueeze() {
  Synth s;
  s.Add(Noise(Waveform::PinkNoise, 0.0f, 1.35f, kHeld, {.kind = FilterKind::BandPass, .cutoff = 650.0f,
                                                        .cutoffEnd = 900.0f, .q = 3.0f}));
  SynthVoice squelch = Tone(Waveform::Saw, 0.0f, 1.35f, 95.0f, 0.0f, kHeld, 0.35f);
  squelch.vibratoRate = 5.0f;
  squelch.vibratoDepth = 1.5f;
  squelch.filter = {.kind = FilterKind::LowPass, .cutoff = 400.0f};
  s.Add(squelch);
  return s.SetLength(1.2f + kLoopCrossfade).MakeSeamlessLoop(kLoopCrossfade).Normalize(kLoopPeak).Build("CreamSqueeze");
}

// Bristles on icing: soft strokes back and forth, four to a second.
AudioClipPtr BrushStrokes() {
  Synth s;
  constexpr float kStroke = 0.25f;
  for (int i = 0; i < 5; ++i)
    s.Add(Noise(Waveform::WhiteNoise, kStroke * static_cast<float>(i), 0.12f,
                {.attack = 0.06f, .decay = 0.0f, .sustain = 1.0f, .release = 0.08f},
                {.kind = FilterKind::BandPass, .cutoff = i % 2 ? 3200.0f : 2600.0f, .q = 1.5f}));
  return s.SetLength(1.0f + kLoopCrossfade).MakeSeamlessLoop(kLoopCrossfade).Normalize(kLoopPeak).Build("BrushStrokes");
}

// Switching rooms: a two-note bell, each note with a faint inharmonic partial.
AudioClipPtr Chime() {
  Synth s;
  const Envelope bell{.attack = 0.003f, .decay = 0.6f, .sustain = 0.0f, .release = 0.2f};
  const float notes[] = {Synth::NoteFrequency(19), Synth::NoteFrequency(26)};  // E6, B6
  for (int i = 0; i < 2; ++i) {
    const float at = 0.12f * static_cast<float>(i);
    s.Add(Tone(Waveform::Sine, at, 0.5f, notes[i], 0.0f, bell));
    s.Add(Tone(Waveform::Sine, at, 0.3f, notes[i] * 2.76f, 0.0f, bell, 0.2f));
  }
  return s.Normalize(kPeak).Build("Chime");
}

// Money picked up: a little cascade of coin pings.
AudioClipPtr Coins() {
  Synth s;
  SynthVoice ping = Tone(Waveform::Square, 0.0f, 0.05f, 1568.0f, 0.0f,
                         {.attack = 0.001f, .decay = 0.12f, .sustain = 0.0f, .release = 0.06f}, 0.5f);
  ping.duty = 0.3f;
  s.AddNotes(ping, {{.start = 0.0f, .frequency = 1568.0f},
                    {.start = 0.06f, .frequency = 2093.0f},
                    {.start = 0.12f, .frequency = 1760.0f},
                    {.start = 0.2f, .frequency = 2637.0f, .gain = 0.8f}});
  s.Add(Tone(Waveform::Sine, 0.0f, 0.25f, 3136.0f, 0.0f, {.attack = 0.001f, .decay = 0.3f, .sustain = 0.0f}, 0.3f));
  return s.Normalize(kPeak).Build("Coins");
}

// Customers eating: soft, muffled chews at an easy pace, with the odd clink.
AudioClipPtr Eating() {
  Synth s;
  const float chews[] = {0.0f, 0.31f, 0.6f, 0.95f, 1.24f, 1.58f};
  for (float at : chews)
    s.Add(Noise(Waveform::BrownNoise, at, 0.07f, {.attack = 0.015f, .decay = 0.05f, .sustain = 0.3f, .release = 0.08f},
                {.kind = FilterKind::BandPass, .cutoff = 900.0f, .q = 1.2f}));
  s.Add(Tone(Waveform::Sine, 0.8f, 0.02f, 2800.0f, 0.0f, kPluck, 0.25f));
  return s.SetLength(1.9f).Normalize(kPeak).Build("Eating");
}

// Cream dropped onto a small cake: a soft, round "blop" that falls in pitch.
AudioClipPtr Dollop() {
  Synth s;
  s.Add(Tone(Waveform::Sine, 0.0f, 0.08f, 330.0f, 110.0f, {.attack = 0.005f, .decay = 0.1f, .sustain = 0.2f,
                                                           .release = 0.08f}));
  s.Add(Noise(Waveform::PinkNoise, 0.0f, 0.05f, kPluck, {.kind = FilterKind::LowPass, .cutoff = 700.0f}, 0.5f));
  return s.Normalize(kPeak).Build("Dollop");
}

// The room around the camera: a low, steady murmur with a faint fridge hum.
AudioClipPtr RoomTone() {
  Synth s;
  s.Add(Noise(Waveform::BrownNoise, 0.0f, 3.2f, kHeld, {.kind = FilterKind::LowPass, .cutoff = 500.0f}));
  SynthVoice hum = Tone(Waveform::Triangle, 0.0f, 3.2f, 100.0f, 0.0f, kHeld, 0.15f);
  hum.vibratoRate = 0.3f;
  hum.vibratoDepth = 0.1f;
  s.Add(hum);
  return s.SetLength(3.0f + kLoopCrossfade).MakeSeamlessLoop(kLoopCrossfade).Normalize(kLoopPeak * 0.7f).Build("RoomTone");
}

// A knife going through a cake onto the board: a crisp slice, then a dull knock.
AudioClipPtr KnifeCut() {
  Synth s;
  s.Add(Noise(Waveform::WhiteNoise, 0.0f, 0.06f, {.attack = 0.01f, .decay = 0.05f, .sustain = 0.2f, .release = 0.03f},
              {.kind = FilterKind::HighPass, .cutoff = 3500.0f, .cutoffEnd = 1800.0f}, 0.7f));
  s.Add(Tone(Waveform::Sine, 0.07f, 0.04f, 160.0f, 70.0f, kPluck));
  return s.Normalize(kPeak).Build("KnifeCut");
}

// A waiter sweeping a table: long, breathy swishes of a broom, two to a second.
AudioClipPtr Broom() {
  Synth s;
  constexpr float kSwish = 0.5f;
  for (int i = 0; i < 5; ++i)
    s.Add(Noise(Waveform::PinkNoise, kSwish * static_cast<float>(i), 0.25f,
                {.attack = 0.12f, .decay = 0.0f, .sustain = 1.0f, .release = 0.15f},
                {.kind = FilterKind::BandPass, .cutoff = 1400.0f, .cutoffEnd = 2400.0f, .q = 1.2f}));
  return s.SetLength(2.0f + kLoopCrossfade).MakeSeamlessLoop(kLoopCrossfade).Normalize(kLoopPeak).Build("Broom");
}


// ---- music: a melody over a bass and soft chords, four bars that repeat ----

struct Step {
  float beat;   // from the start of the loop
  float note;   // semitones from A4
  float beats;  // held
};

struct Bar {
  float root;                 // the bass, semitones from A4
  float chord[3];             // the chord's notes, semitones from A4
};

constexpr int kBeatsPerBar = 4;
constexpr int kTuneBars = 4;
// Music is rendered past its last bar by this much (the last notes' release) and folded
// onto the start, so every round joins the next without a click.
constexpr float kTuneTail = 0.3f;
constexpr float kTunePeak = 0.5f;  // quieter than the effects, even before the manager's volume

// Four bars at `bpm`: the melody plucked on a soft triangle, the bass on root and fifth,
// the chord played as a gentle pattern that `arpeggio` spreads over the beats or strikes on the off-beats.
AudioClipPtr Tune(const char* name, float bpm, const std::vector<Step>& melody, const Bar (&bars)[kTuneBars],
                  bool arpeggio) {
  const float beat = 60.0f / bpm;
  const float loop = beat * kBeatsPerBar * kTuneBars;
  Synth s;

  SynthVoice lead = Tone(Waveform::Triangle, 0.0f, beat, 440.0f, 0.0f,
                         {.attack = 0.01f, .decay = 0.3f, .sustain = 0.35f, .release = 0.18f}, 0.55f);
  lead.vibratoRate = 5.0f;
  lead.vibratoDepth = 0.08f;
  lead.filter = {.kind = FilterKind::LowPass, .cutoff = 2200.0f};
  std::vector<SynthNote> leadNotes;
  for (const Step& n : melody)
    leadNotes.push_back({.start = n.beat * beat, .frequency = Synth::NoteFrequency(n.note),
                         .duration = n.beats * beat * 0.9f});
  s.AddNotes(lead, leadNotes);

  SynthVoice bass = Tone(Waveform::Sine, 0.0f, beat * 1.6f, 110.0f, 0.0f,
                         {.attack = 0.01f, .decay = 0.5f, .sustain = 0.5f, .release = 0.15f}, 0.5f);
  // Short chord notes that fade on their own: most of a tune's cost is here.
  SynthVoice chord = Tone(Waveform::Sine, 0.0f, beat * (arpeggio ? 0.6f : 0.3f), 440.0f, 0.0f,
                          {.attack = 0.008f, .decay = 0.2f, .sustain = 0.2f, .release = 0.12f}, 0.16f);
  std::vector<SynthNote> bassNotes, chordNotes;
  for (int b = 0; b < kTuneBars; ++b) {
    const Bar& bar = bars[b];
    const float at = beat * kBeatsPerBar * static_cast<float>(b);
    bassNotes.push_back({.start = at, .frequency = Synth::NoteFrequency(bar.root)});
    bassNotes.push_back({.start = at + 2.0f * beat, .frequency = Synth::NoteFrequency(bar.root + 7.0f), .gain = 0.8f});
    for (int i = 0; i < 2 * kBeatsPerBar; ++i) {
      const float eighth = at + 0.5f * beat * static_cast<float>(i);
      if (arpeggio) {
        // Up and down the chord in eighths, the top note a little softer.
        constexpr int kOrder[] = {0, 1, 2, 1, 0, 1, 2, 1};
        chordNotes.push_back({.start = eighth, .frequency = Synth::NoteFrequency(bar.chord[kOrder[i]]),
                              .gain = kOrder[i] == 2 ? 0.8f : 1.0f});
      } else if (i % 2 == 1) {
        // Off-beat strums: the bounce of a busy kitchen.
        for (float note : bar.chord) chordNotes.push_back({.start = eighth, .frequency = Synth::NoteFrequency(note)});
      }
    }
  }
  s.AddNotes(bass, bassNotes);
  s.AddNotes(chord, chordNotes);
  return s.SetLength(loop + kTuneTail).MakeSeamlessLoop(kTuneTail).Normalize(kTunePeak).Build(name);
}

// The kitchen: a bright, bouncy tune in C, I–vi–IV–V at 120 beats a minute.
AudioClipPtr KitchenTune() {
  const std::vector<Step> melody = {
      {0, 7, 1},    {1, 10, 0.5f}, {1.5f, 7, 0.5f}, {2, 3, 1},   {3, 5, 1},      // C: E G E C D
      {4, 7, 1},    {5, 3, 1},     {6, 0, 2},                                    // Am: E C A
      {8, -4, 0.5f}, {8.5f, 0, 0.5f}, {9, 3, 1}, {10, 5, 1}, {11, 3, 1},         // F: F A C D C
      {12, 2, 1},   {13, 5, 1},    {14, -2, 2},                                  // G: B D G
  };
  const Bar bars[kTuneBars] = {{-33, {-9, -5, -2}}, {-36, {-12, -9, -5}}, {-28, {-16, -12, -9}},
                               {-26, {-14, -10, -7}}};
  return Tune("KitchenTune", 120.0f, melody, bars, false);
}

// The dining room: slower and softer, in F, with the chords rippling underneath.
AudioClipPtr DiningTune() {
  const std::vector<Step> melody = {
      {0, 3, 2},  {2, 0, 1},  {3, -4, 1},               // F: C A F
      {4, 5, 1},  {5, 8, 1},  {6, 7, 1},  {7, 5, 1},    // Dm: D F E D
      {8, 5, 2},  {10, 3, 1}, {11, 1, 1},               // Bb: D C Bb
      {12, 0, 1}, {13, -2, 1}, {14, -5, 2},             // C: A G E
  };
  const Bar bars[kTuneBars] = {{-28, {-16, -12, -9}}, {-31, {-19, -16, -12}}, {-35, {-19, -16, -11}},
                               {-33, {-17, -14, -9}}};
  return Tune("DiningTune", 96.0f, melody, bars, true);
}

// A cake finished: a quick rising arpeggio that lands on a bell-like chord.
AudioClipPtr FinishJingle() {
  Synth s;
  const Envelope bell{.attack = 0.004f, .decay = 0.45f, .sustain = 0.0f, .release = 0.15f};
  const float rising[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    s.Add(Tone(Waveform::Triangle, 0.09f * static_cast<float>(i), 0.12f, Synth::NoteFrequency(rising[i]), 0.0f,
               bell, 0.6f));
  for (float note : {7.0f, 10.0f, 15.0f})
    s.Add(Tone(Waveform::Sine, 0.36f, 0.3f, Synth::NoteFrequency(note), 0.0f,
               {.attack = 0.004f, .decay = 0.5f, .sustain = 0.0f, .release = 0.2f}, 0.4f));
  return s.Normalize(kPeak).Build("FinishJingle");
}

}  // namespace

std::vector<AudioClipPtr> SoundClips() {
  std::vector<AudioClipPtr> clips(SoundEffectControl::kSoundCount);
  clips[SoundEffectControl::kDecorationLands] = Pop();
  clips[SoundEffectControl::kCakeFlight] = Whoosh();
  clips[SoundEffectControl::kIcingNozzle] = CreamSqueeze();
  clips[SoundEffectControl::kBrush] = BrushStrokes();
  clips[SoundEffectControl::kViewSwitch] = Chime();
  clips[SoundEffectControl::kMoneyTap] = Coins();
  clips[SoundEffectControl::kEating] = Eating();
  clips[SoundEffectControl::kDollop] = Dollop();
  clips[SoundEffectControl::kCameraSlide] = RoomTone();
  clips[SoundEffectControl::kKnifeCut] = KnifeCut();
  clips[SoundEffectControl::kCleaning] = Broom();
  return clips;
}

std::vector<AudioClipPtr> MusicClips(AudioClipPtr eating) {
  std::vector<AudioClipPtr> clips(MusicManger::kMusicCount);
  clips[MusicManger::kKitchenTune] = KitchenTune();
  clips[MusicManger::kDiningTune] = DiningTune();
  clips[MusicManger::kFinishJingle] = FinishJingle();
  clips[MusicManger::kEatNoise] = eating ? std::move(eating) : Eating();
  return clips;
}

}  // namespace content
