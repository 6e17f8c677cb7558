#include "audio/SoundEffectControl.h"

#include "game/GameManager.h"
#include "game/Settings.h"

#include "platform/app/StateDump.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace {

}  // namespace

SoundEffectControl* SoundEffectControl::Instance() { return InstanceOrBare("SoundEffectControl"); }

void SoundEffectControl::Awake() {
  if (!ClaimInstance()) return;
  SoundPool.clear();
}

void SoundEffectControl::Start() {
  if (!IsInstance()) return;  // a duplicate on its way out fills nothing
  // Added after any object that a request made before this start had to create.
  for (int i = 0; i < kPoolSize; ++i)
    if (platform::SceneObject* object = MakePooled()) SoundPool.emplace_back(object);
}

platform::AudioSource* SoundEffectControl::SourceOf(platform::SceneObject* obj) {
  return obj ? obj->GetComponentInChildren<platform::AudioSource>(true) : nullptr;
}

platform::SceneObject* SoundEffectControl::MakePooled() {
  if (!SoundPrefab.valid()) return nullptr;
  platform::SceneObject* object = world().Instantiate(SoundPrefab, &gameObject());
  if (object) object->SetActive(false);
  return object;
}

platform::SceneObject* SoundEffectControl::GetSoundobj() {
  // The search starts just after the object handed out last.
  const int n = static_cast<int>(SoundPool.size());
  for (int i = 0; i < n; ++i) {
    const int k = (i + Currindex) % n;
    platform::SceneObject* object = SoundPool[static_cast<size_t>(k)].get();
    if (object && !object->activeInHierarchy()) {
      Currindex = (k + 1) % n;
      return object;
    }
  }
  // Every object is busy: one more, and the search index stays where it was.
  platform::SceneObject* object = MakePooled();
  if (object) SoundPool.emplace_back(object);
  return object;
}

platform::SceneObject* SoundEffectControl::StartOn(int SoundIndex, glm::vec3 pos, float volume, bool repeat) {
  if (SoundIndex < 0 || SoundIndex >= static_cast<int>(AllSounds.size())) return nullptr;
  platform::SceneObject* object = GetSoundobj();
  if (!object) return nullptr;  // a controller made on demand has no sound template
  object->transform().SetPosition(pos);
  object->SetActive(true);
  if (platform::AudioSource* source = SourceOf(object)) {
    source->clip = AllSounds[static_cast<size_t>(SoundIndex)];
    source->volume = volume;
    source->group = platform::AudioGroup::Effects;
    if (repeat) source->loop = true;
    source->Play();
    CountPlay(SoundIndex);
  }
  return object;
}

void SoundEffectControl::PlaySound(int SoundIndex, glm::vec3 pos, float volume) {
  platform::SceneObject* object = StartOn(SoundIndex, pos, volume, false);
  if (!object) return;
  // Freed after the clip's length whatever its repeat flag says: a one-shot never outstays its clip.
  platform::Ref<platform::SceneObject> held(object);
  StartCoroutine(AudioClipCallback(AllSounds[static_cast<size_t>(SoundIndex)], [held] {
    if (held) held->SetActive(false);
  }));
}

platform::SceneObject* SoundEffectControl::PlayLoopSound(int SoundIndex, glm::vec3 pos, float volume) {
  return StartOn(SoundIndex, pos, volume, true);
}

void SoundEffectControl::CloseLoopSound(platform::SceneObject* obj) {
  if (!obj) return;
  if (platform::AudioSource* source = SourceOf(obj)) source->loop = false;
  obj->SetActive(false);
}

platform::Routine SoundEffectControl::AudioClipCallback(platform::AudioClipPtr clip, std::function<void()> callback) {
  co_await platform::Wait(clip ? clip->length() : 0.0f);
  callback();
}

void SoundEffectControl::PlayEatSound() {
  if (static_cast<int>(AllSounds.size()) <= kEating) return;  // no eating clip: nothing to keep going
  // The player switched it off: a round already sounding stops at the next table's step.
  if (!Settings::EatingNoise()) {
    if (platform::AudioSource* source = SourceOf(Eatvoice.get())) source->Stop();
    return;
  }

  if (!Eatvoice) {
    if (!SoundPrefab.valid()) return;
    platform::SceneObject* voice = world().Instantiate(SoundPrefab);
    if (!voice) return;
    Eatvoice = voice;
    const GameManager* manager = GameManager::manger();
    const glm::vec3 camera = manager ? manager->CameraPos() : glm::vec3(0.0f);
    voice->transform().SetPosition(camera + kEatOffset);
    if (platform::AudioSource* source = SourceOf(voice)) {
      source->volume = kEatVolume;
      source->group = platform::AudioGroup::Effects;
      source->clip = AllSounds[kEating];
      source->Play();
      CountPlay(kEating);
    }
    return;  // the first call plays at once and leaves the gate open
  }

  platform::AudioSource* source = SourceOf(Eatvoice.get());
  if (!source || source->isPlaying() || time != 0) return;
  time = 1;
  source->Play();
  CountPlay(kEating);
  Invoke(&SoundEffectControl::Changtime, "Changtime", kEatReplayGap);
}

void SoundEffectControl::StopEatVoice(platform::SceneObject* obj) {
  if (obj != Last.get()) return;
  if (platform::AudioSource* source = SourceOf(Eatvoice.get())) source->Stop();
  Last = nullptr;
  time = 0;
  CancelInvoke("Changtime");  // the gate is open now; the stopped replay's timer must not reopen the next one early
}

void SoundEffectControl::Changtime() { time = 0; }

void SoundEffectControl::CountPlay(int SoundIndex) {
  const auto index = static_cast<size_t>(SoundIndex);
  if (Played.size() <= index) Played.resize(index + 1, 0);
  ++Played[index];
}

int SoundEffectControl::playedCount(int SoundIndex) const {
  const auto index = static_cast<size_t>(SoundIndex);
  return SoundIndex >= 0 && index < Played.size() ? Played[index] : 0;
}

void SoundEffectControl::DumpState(nlohmann::json& out) const {
  const auto busy = std::count_if(SoundPool.begin(), SoundPool.end(),
                                  [](const auto& o) { return o && o->activeInHierarchy(); });
  out = {{"SoundPool", {{"size", SoundPool.size()}, {"in_use", busy}}},
         {"Currindex", Currindex},
         {"time", time},
         {"Last", platform::DumpName(Last.get())},
         {"Eatvoice", platform::DumpName(Eatvoice.get())}};
  // One count per clip, unplayed ones as 0, so that a reader can index it by sound.
  nlohmann::json played = nlohmann::json::array();
  const int clips = static_cast<int>(std::max(AllSounds.size(), Played.size()));
  for (int i = 0; i < clips; ++i) played.push_back(playedCount(i));
  out["played"] = std::move(played);
}
