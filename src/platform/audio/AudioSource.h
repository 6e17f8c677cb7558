#pragma once
// AudioSource: plays one clip from its scene object's position.
//
// The game clock decides what plays: a one-shot plays for exactly its clip's
// length of game time (divided by the pitch), a looping source until it is
// stopped, and a paused one keeps its place. Every backend, the silent one
// included, reads this state; the OpenAL device only renders it, so headless
// runs and runs with sound behave the same. Making the object inactive, or
// disabling the component, stops the sound.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace platform {

// The volume groups the player sets apart: each source belongs to one, and the
// device scales every source of a group by that group's volume.
enum class AudioGroup : uint8_t { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

class AudioSource : public Component {
 public:
  enum class State : uint8_t { Stopped, Playing, Paused };

  static constexpr float kMinPitch = 0.1f;  // playback speed limits (1: as recorded)
  static constexpr float kMaxPitch = 4.0f;

  const char* ClassName() const override { return "AudioSource"; }
  void DumpState(nlohmann::json& out) const override;

  AudioClipPtr clip;           // what Play plays; may be null (then nothing plays)
  float volume = 1.0f;         // 0..1 (values outside are clamped when rendered)
  bool loop = false;           // repeat until stopped; turned off while playing, the current round ends the sound
  bool spatial = true;         // true: heard from the object's world position; false: flat, at the listener
  float minDistance = 1.0f;    // world units: full volume up to this distance (spatial only)
  float maxDistance = 500.0f;  // world units: no further fading beyond this distance (spatial only)
  AudioGroup group = AudioGroup::Effects;  // whose volume scales it (AudioDevice::SetGroupVolume)

  // Starts the clip from its beginning; a paused source resumes where it was instead.
  // Nothing happens on an inactive object or a disabled source.
  void Play();
  // Ends the sound and rewinds it.
  void Stop();
  // Freezes a playing source at its current place; otherwise nothing.
  void Pause();
  // Resumes a paused source; otherwise nothing.
  void UnPause();

  // Whether the clip is sounding now in game time (false while paused).
  bool isPlaying() const { return state() == State::Playing; }
  bool isPaused() const { return state() == State::Paused; }
  State state() const;
  // Seconds into the clip, 0..clipLength (0 when stopped; looping sources wrap).
  float time() const;
  // Moves the place of a playing or paused source (seconds into the clip, clamped).
  void SetTime(float seconds);
  // Seconds of the clip at the normal pitch; 0 without a clip.
  float clipLength() const { return clip ? clip->length() : 0.0f; }

  float pitch() const { return pitch_; }
  // Playback speed, clamped to [kMinPitch, kMaxPitch]; a one-shot then lasts clipLength / pitch.
  void SetPitch(float pitch);

  // Bumped whenever the place jumps (a start from the beginning, SetTime), so a
  // renderer knows to seek rather than to keep its own position.
  uint32_t cue() const { return cue_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  double Now() const;
  // Seconds into the clip by the game clock, before wrapping.
  double Position(double now) const;
  // Ends a one-shot that has run out and folds whole rounds of a loop into the
  // anchor, so that a loop switched off finishes its current round. Only the
  // representation changes, never what the source reports.
  void Settle() const;
  void Anchor(double offset);
  void NotifyDevice();

  mutable State state_ = State::Stopped;
  mutable double anchorClock_ = 0.0;   // game seconds when the current stretch of playing began
  mutable double anchorOffset_ = 0.0;  // seconds into the clip at anchorClock_ (the place, when paused)
  float pitch_ = 1.0f;
  uint32_t cue_ = 0;
};

}  // namespace platform
