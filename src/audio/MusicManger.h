#pragma once
// MusicManger: the second audio service beside the sound effects. It plays clips
// of AllMusic on sound objects it makes and destroys per play, keeps the sounds of
// the kitchen view and of the dining-room view in two lists so that a view's
// sounds pause and resume together, and has an eating noise of its own and one
// reusable source for a finishing sound.
//
// The scene also gives each view its tune: the shown view's tune plays, and as
// each copy reaches its end the next copy takes over where it was, so the music
// never stops or jumps; the view left is paused and picks up where it paused.
//
// Its sounds are in the music volume group, but the eating noise, which is an effect.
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

class MusicManger : public platform::SingleInstance<MusicManger> {
 public:
  // ---- what the scene's clips are, by index into AllMusic ----
  static constexpr int kKitchenTune = 0;    // the kitchen view's tune, a seamless loop
  static constexpr int kDiningTune = 1;     // the dining-room view's tune, a seamless loop
  static constexpr int kFinishJingle = 2;   // a short flourish for PlayFinish
  static constexpr int kEatNoise = 3;       // StartEat's clip
  static constexpr int kMusicCount = 4;     // clips the scene provides at least

  static constexpr float kEatVolume = 0.2f;
  static constexpr float kEatReplayGap = 1.2f;  // seconds: the eating noise restarts no sooner than this
  static constexpr float kTuneVolume = 0.35f;   // the tunes sit under every sound effect

  // The manager of the current world; null when the scene has none (none is made on demand:
  // a bare one would have no clips and no sound template).
  static MusicManger* music();

  const char* ClassName() const override { return "MusicManger"; }
  void DumpState(nlohmann::json& out) const override;

  // Plays AllMusic[id] at `pos` (world) at `volume` (0..1) on a new object of the kitchen view (`main`
  // true) or the dining-room view; it sounds only while that view is shown, else waits silent for
  // Continue. Destroyed after the clip's length, played or not. An id past the clips does nothing.
  // Returns the new object (null for such an id), for a caller that wants to adjust it.
  platform::SceneObject* PlayerAudio(int id, bool main, glm::vec3 pos, float volume);
  // The same, destroyed after `lifetime` seconds instead.
  platform::SceneObject* PlayerAudio(int id, bool main, glm::vec3 pos, float volume, float lifetime);
  // Plays AllMusic[id] at `pos` on a new object of no view, destroyed after the clip's length.
  void PlayAudio(int id, glm::vec3 pos, float volume);
  // Plays on the one reusable finishing source, unless it is already playing (then nothing moves
  // or restarts). Its clip is AllMusic[id] of the first call; later calls replay that clip.
  void PlayFinish(int id, glm::vec3 pos, float volume);
  // Pauses the finishing source.
  void StopEatvoice();
  // Keeps the eating noise going on behalf of `obj`: the first call plays at once, later ones
  // replay it when it has ended, only while the dining room is shown, at most once per kEatReplayGap;
  // nothing (and a round under way stops) while the player's eating-noise switch is off.
  void StartEat(platform::SceneObject* obj);
  // Clears the eating noise's replay gate; reached by the delayed call of that name.
  void Changtime();
  // Stops the eating noise if `obj` is the one that called StartEat last.
  void StopEat(platform::SceneObject* obj);
  // Plays the eating noise while the dining room is shown, no caller is eating and the gate is shut.
  void COntinueEat();
  // Pauses the eating noise.
  void StopEat();
  // Pauses every sound of the kitchen view (`main` true) or of the dining-room view.
  void StopPlay(bool main);
  // Resumes (or starts, if it never sounded) every sound of that view.
  void Continue(bool main);

  std::vector<platform::AudioClipPtr> AllMusic;  // the clips by index (at least kMusicCount); set in the scene
  platform::Template AudioPrefab;                 // an active object with one AudioSource; set in the scene
  platform::Ref<platform::SceneObject> last;      // the object that called StartEat last
  bool ViewTunes = false;                         // the scene sets it: each view plays its tune from the start

  // Read-only views for the state dump and tests.
  const std::vector<platform::Ref<platform::SceneObject>>& kitchenMusic() const { return Kitchen_music; }
  const std::vector<platform::Ref<platform::SceneObject>>& canteenMusic() const { return Canteen_music; }
  platform::SceneObject* finishVoice() const { return eatvoice.get(); }
  platform::SceneObject* eatVoice() const { return voice.get(); }
  float replayGate() const { return time; }
  // The object now carrying a view's tune (null before the first or without ViewTunes).
  platform::SceneObject* tuneOf(bool main) const { return (main ? kitchenTune_ : diningTune_).get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static platform::AudioSource* SourceOf(const platform::SceneObject* obj);
  std::vector<platform::Ref<platform::SceneObject>>& ListOf(bool main) { return main ? Kitchen_music : Canteen_music; }
  bool Shown(bool main) const;
  // A copy of AudioPrefab at `pos` with AllMusic[id] at `volume`, not yet playing; null without a template.
  platform::SceneObject* MakeSound(int id, glm::vec3 pos, float volume);
  // PlayerAudio's steps but the wait: the object, in its view's list, sounding if its view is shown.
  platform::SceneObject* StartInView(int id, bool main, glm::vec3 pos, float volume);
  // Removes `object` from its view's list and destroys it; a view's tune goes on on a fresh copy.
  void EndInView(bool main, const platform::Ref<platform::SceneObject>& object);
  // Starts the next copy of a view's tune, at the place `ending` (the copy that ends) has reached.
  void PlayTune(bool main, const platform::AudioSource* ending);
  // Waits `clip`'s length in seconds, then runs `callback`.
  platform::Routine AudioClipCallback(platform::AudioClipPtr clip, std::function<void()> callback);
  // Waits `seconds` (the clip is not used), then runs `callback`.
  platform::Routine AudioClipCallback(platform::AudioClipPtr clip, std::function<void()> callback, float seconds);

  platform::Ref<platform::AudioSource> source;  // the manager's own source; nothing plays on it
  std::vector<platform::Ref<platform::SceneObject>> Kitchen_music;
  std::vector<platform::Ref<platform::SceneObject>> Canteen_music;
  platform::Ref<platform::SceneObject> eatvoice;  // PlayFinish's source
  platform::Ref<platform::SceneObject> voice;     // StartEat's source
  float time = 0.0f;  // 1 while an eating-noise replay started less than kEatReplayGap ago
  platform::Ref<platform::SceneObject> kitchenTune_;
  platform::Ref<platform::SceneObject> diningTune_;
};
