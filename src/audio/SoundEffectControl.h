#pragma once
// SoundEffectControl: the one service through which every sound effect plays.
// A sound is named by its index into AllSounds (the table below). One-shots play
// on a pooled sound object that is freed when its clip has run its length;
// loops run on a pooled object that the caller holds and closes; the eating
// noise of the dining room has one source of its own, shared by every table.
#include "platform/audio/AudioClip.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SingleInstance.h"
#include "platform/scene/World.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

class SoundEffectControl : public platform::SingleInstance<SoundEffectControl> {
 public:
  // ---- the game's sound vocabulary: indices into AllSounds, the order the clips must have ----
  static constexpr int kDecorationLands = 0;  // one-shot 0.3, at the decoration, when it lands with Voice set
  static constexpr int kCakeFlight = 1;       // one-shot 0.3, at the cake, 0.1 s into its flight onto a station
  static constexpr int kIcingNozzle = 2;      // loop 0.5, at the cake, while the nozzle pipes (and each cream push)
  static constexpr int kBrush = 3;            // loop 0.5, at the cake, while the brush smooths the icing
  static constexpr int kViewSwitch = 4;       // one-shot 0.5, the camera switched to + (0, 0, 4)
  static constexpr int kMoneyTap = 5;         // one-shot 0.3, the dining-room camera + (0, 0, 4)
  static constexpr int kEating = 6;           // the eating noise, 0.1, the dining-room camera + (0, 0, 6)
  static constexpr int kDollop = 7;           // one-shot 0.5, at the small cakes, each dollop
  static constexpr int kCameraSlide = 8;      // loop 0.3, at the camera, from the camera control's start
  static constexpr int kKnifeCut = 9;         // one-shot 1.0, at the cake, each knife stroke
  static constexpr int kCleaning = 10;        // loop 0.1, the dining-room camera, while a waiter cleans
  static constexpr int kSoundCount = 11;      // clips the scene provides at least

  static constexpr int kPoolSize = 200;             // sound objects made at start
  static constexpr float kEatVolume = 0.1f;
  static constexpr float kEatReplayGap = 1.2f;      // seconds: the eating noise restarts no sooner than this
  static constexpr glm::vec3 kEatOffset{0.0f, 0.0f, 6.0f};  // from the dining-room camera

  // The controller of the current world; one is made (no clips, no template: it plays nothing) when there is none.
  static SoundEffectControl* Instance();

  const char* ClassName() const override { return "SoundEffectControl"; }
  void DumpState(nlohmann::json& out) const override;

  // Plays AllSounds[SoundIndex] once at `pos` (world) at `volume` (0..1); an index past the clips plays nothing.
  void PlaySound(int SoundIndex, glm::vec3 pos, float volume);
  // Starts AllSounds[SoundIndex] repeating at `pos`; returns its sound object for CloseLoopSound,
  // or null for an index past the clips.
  platform::SceneObject* PlayLoopSound(int SoundIndex, glm::vec3 pos, float volume);
  // Ends a loop started by PlayLoopSound and frees its object.
  void CloseLoopSound(platform::SceneObject* obj);
  // Keeps the eating noise going; called every fixed step by each table that serves a meal.
  // With the player's eating-noise switch off it plays nothing and stops a round under way.
  void PlayEatSound();
  // Stops the eating noise if `obj` is the table that began eating last (Last).
  void StopEatVoice(platform::SceneObject* obj);

  std::vector<platform::AudioClipPtr> AllSounds;  // the clips by sound index (at least kSoundCount); set in the scene
  platform::Template SoundPrefab;                  // an active object with one AudioSource; set in the scene
  platform::Ref<platform::SceneObject> Last;       // the dining table that began a meal most recently; written by tables

  // Read-only views for the state dump and tests.
  const std::vector<platform::Ref<platform::SceneObject>>& soundPool() const { return SoundPool; }
  int currindex() const { return Currindex; }
  int replayGate() const { return time; }
  platform::SceneObject* eatVoice() const { return Eatvoice.get(); }
  // How many times AllSounds[SoundIndex] has started playing in this world (one-shots,
  // loops and each round of the eating noise); 0 for an index never played.
  int playedCount(int SoundIndex) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static platform::AudioSource* SourceOf(platform::SceneObject* obj);

  void Changtime();                              // clears the eating noise's replay gate
  platform::SceneObject* GetSoundobj();          // a free pooled object, inactive; grows the pool when all are busy
  platform::SceneObject* MakePooled();           // a copy of SoundPrefab under the controller, inactive; null without one
  // Starts AllSounds[SoundIndex] at `pos`, repeating or not; null for an index past the clips.
  platform::SceneObject* StartOn(int SoundIndex, glm::vec3 pos, float volume, bool repeat);
  // Waits `clip`'s length in seconds, then runs `callback`.
  platform::Routine AudioClipCallback(platform::AudioClipPtr clip, std::function<void()> callback);
  void CountPlay(int SoundIndex);

  std::vector<platform::Ref<platform::SceneObject>> SoundPool;
  int Currindex = 0;
  int time = 0;  // 1 while an eating-noise replay started less than kEatReplayGap ago
  platform::Ref<platform::SceneObject> Eatvoice;
  std::vector<int> Played;  // starts per sound index, so that a run shows which clip played
};
