#include "audio/MusicManger.h"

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

MusicManger* MusicManger::music() { return CurrentInstance(); }

void MusicManger::Awake() { ClaimInstance(); }

void MusicManger::Start() {
  if (!IsInstance()) return;  // a duplicate on its way out
  platform::AudioSource* own = gameObject().GetComponent<platform::AudioSource>();
  source = own ? own : gameObject().AddComponent<platform::AudioSource>();
  Kitchen_music.clear();
  Canteen_music.clear();
  if (!ViewTunes) return;
  PlayTune(true, nullptr);
  PlayTune(false, nullptr);
}

platform::AudioSource* MusicManger::SourceOf(const platform::SceneObject* obj) {
  return obj ? obj->GetComponentInChildren<platform::AudioSource>(true) : nullptr;
}

bool MusicManger::Shown(bool main) const {
  const GameManager* manager = GameManager::manger();
  const bool kitchenShown = manager && manager->main;
  return main == kitchenShown;
}

platform::SceneObject* MusicManger::MakeSound(int id, glm::vec3 pos, float volume) {
  if (!AudioPrefab.valid()) return nullptr;
  platform::SceneObject* object = world().Instantiate(AudioPrefab);
  if (!object) return nullptr;
  object->transform().SetPosition(pos);
  if (platform::AudioSource* sound = SourceOf(object)) {
    sound->clip = AllMusic[static_cast<size_t>(id)];
    sound->volume = volume;
    sound->group = platform::AudioGroup::Music;
  }
  return object;
}

// --- sounds of a view ------------------------------------------------------------------

platform::SceneObject* MusicManger::StartInView(int id, bool main, glm::vec3 pos, float volume) {
  if (id < 0 || id >= static_cast<int>(AllMusic.size())) return nullptr;
  platform::SceneObject* object = MakeSound(id, pos, volume);
  if (!object) return nullptr;
  // A sound of the hidden view waits silent: Continue for its view may start it later.
  if (Shown(main))
    if (platform::AudioSource* sound = SourceOf(object)) sound->Play();
  ListOf(main).emplace_back(object);
  return object;
}

void MusicManger::EndInView(bool main, const platform::Ref<platform::SceneObject>& object) {
  auto& list = ListOf(main);
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
  if (!object) return;
  const bool carriesTune = object == (main ? kitchenTune_ : diningTune_);
  // The ending copy is still whole until the end of the frame: the next one reads its place first.
  if (carriesTune) PlayTune(main, SourceOf(object.get()));
  world().Destroy(object.get());
}

platform::SceneObject* MusicManger::PlayerAudio(int id, bool main, glm::vec3 pos, float volume) {
  platform::SceneObject* object = StartInView(id, main, pos, volume);
  if (!object) return nullptr;
  platform::Ref<platform::SceneObject> held(object);
  StartCoroutine(AudioClipCallback(AllMusic[static_cast<size_t>(id)], [this, main, held] { EndInView(main, held); }));
  return object;
}

platform::SceneObject* MusicManger::PlayerAudio(int id, bool main, glm::vec3 pos, float volume, float lifetime) {
  platform::SceneObject* object = StartInView(id, main, pos, volume);
  if (!object) return nullptr;
  platform::Ref<platform::SceneObject> held(object);
  StartCoroutine(AudioClipCallback(
      AllMusic[static_cast<size_t>(id)], [this, main, held] { EndInView(main, held); }, lifetime));
  return object;
}

void MusicManger::PlayTune(bool main, const platform::AudioSource* ending) {
  const int id = main ? kKitchenTune : kDiningTune;
  // Where the ending copy has got to: it repeats, so at its end it has wrapped a few
  // milliseconds into the next round, or it sits paused where its view was left.
  const bool parked = ending && ending->isPaused();
  const float place = ending && ending->state() != platform::AudioSource::State::Stopped ? ending->time() : 0.0f;

  platform::SceneObject* next = PlayerAudio(id, main, glm::vec3(0.0f), kTuneVolume);
  (main ? kitchenTune_ : diningTune_) = next;
  platform::AudioSource* sound = SourceOf(next);
  if (!sound) return;
  // Heard the same from either camera; repeating, so that it never falls silent
  // between its end and the frame in which the next copy takes over.
  sound->spatial = false;
  sound->loop = true;
  if (sound->isPlaying()) {
    sound->SetTime(place);
  } else if (parked) {
    // Its view is hidden: parked where the last copy paused, so Continue picks up there.
    sound->Play();
    sound->SetTime(place);
    sound->Pause();
  }
}

// --- sounds of no view and the finishing sound -----------------------------------------

void MusicManger::PlayAudio(int id, glm::vec3 pos, float volume) {
  if (id < 0 || id >= static_cast<int>(AllMusic.size())) return;
  platform::SceneObject* object = MakeSound(id, pos, volume);
  if (!object) return;
  if (platform::AudioSource* sound = SourceOf(object)) sound->Play();
  platform::Ref<platform::SceneObject> held(object);
  StartCoroutine(AudioClipCallback(AllMusic[static_cast<size_t>(id)], [this, held] {
    if (held) world().Destroy(held.get());
  }));
}

void MusicManger::PlayFinish(int id, glm::vec3 pos, float volume) {
  if (eatvoice) {
    const platform::AudioSource* sound = SourceOf(eatvoice.get());
    if (sound && sound->isPlaying()) return;
    eatvoice->transform().SetPosition(pos);
  } else {
    if (id < 0 || id >= static_cast<int>(AllMusic.size())) return;
    eatvoice = MakeSound(id, pos, volume);  // the clip is chosen once, here
    if (!eatvoice) return;
  }
  if (platform::AudioSource* sound = SourceOf(eatvoice.get())) {
    sound->volume = volume;
    sound->Play();
  }
}

void MusicManger::StopEatvoice() {
  if (platform::AudioSource* sound = SourceOf(eatvoice.get())) sound->Pause();
}

// --- the eating noise ------------------------------------------------------------------

void MusicManger::StartEat(platform::SceneObject* obj) {
  last = obj;
  // The player switched the eating noise off: nothing plays, and a round under way stops.
  if (!Settings::EatingNoise()) {
    if (platform::AudioSource* sound = SourceOf(voice.get())) sound->Stop();
    return;
  }

  if (!voice) {
    if (static_cast<int>(AllMusic.size()) <= kEatNoise || !AudioPrefab.valid()) return;
    platform::SceneObject* made = world().Instantiate(AudioPrefab);  // left where the template puts it
    if (!made) return;
    voice = made;
    if (platform::AudioSource* sound = SourceOf(made)) {
      sound->volume = kEatVolume;
      sound->group = platform::AudioGroup::Effects;  // a sound effect, whoever plays it
      sound->clip = AllMusic[kEatNoise];
      sound->Play();
    }
    return;  // the first call plays at once, whichever view is shown
  }

  platform::AudioSource* sound = SourceOf(voice.get());
  if (!sound || sound->isPlaying() || Shown(true) || time != 0.0f) return;
  time = 1.0f;
  sound->Play();
  Invoke(&MusicManger::Changtime, "Changtime", kEatReplayGap);
}

void MusicManger::Changtime() { time = 0.0f; }

void MusicManger::StopEat(platform::SceneObject* obj) {
  if (obj != last.get()) return;
  if (platform::AudioSource* sound = SourceOf(voice.get())) sound->Stop();
  last = nullptr;
  time = 0.0f;
  CancelInvoke("Changtime");  // the stopped replay's gate is open now; its timer must not reopen the next one
}

void MusicManger::COntinueEat() {
  if (Shown(true) || last || time == 0.0f || !Settings::EatingNoise()) return;
  if (platform::AudioSource* sound = SourceOf(voice.get())) sound->Play();
}

void MusicManger::StopEat() {
  if (platform::AudioSource* sound = SourceOf(voice.get())) sound->Pause();
}

// --- pausing a view --------------------------------------------------------------------

void MusicManger::StopPlay(bool main) {
  for (const auto& object : ListOf(main))
    if (platform::AudioSource* sound = SourceOf(object.get())) sound->Pause();
}

void MusicManger::Continue(bool main) {
  for (const auto& object : ListOf(main))
    if (platform::AudioSource* sound = SourceOf(object.get())) sound->Play();
}

platform::Routine MusicManger::AudioClipCallback(platform::AudioClipPtr clip, std::function<void()> callback) {
  co_await platform::Wait(clip ? clip->length() : 0.0f);
  callback();
}

platform::Routine MusicManger::AudioClipCallback(platform::AudioClipPtr, std::function<void()> callback,
                                                 float seconds) {
  co_await platform::Wait(seconds);
  callback();
}

void MusicManger::DumpState(nlohmann::json& out) const {
  // What sounds now, by clip name, in the order of the lists.
  nlohmann::json playing = nlohmann::json::array();
  for (const auto* list : {&Kitchen_music, &Canteen_music})
    for (const auto& object : *list)
      if (const platform::AudioSource* sound = SourceOf(object.get()); sound && sound->isPlaying() && sound->clip)
        playing.push_back(sound->clip->name());
  auto sounding = [](const platform::SceneObject* object) {
    const platform::AudioSource* sound = SourceOf(object);
    return sound && sound->isPlaying();
  };
  out = {{"AllMusic", AllMusic.size()},
         {"Kitchen_music", Kitchen_music.size()},
         {"Canteen_music", Canteen_music.size()},
         {"playing", playing},
         {"eatvoice", sounding(eatvoice.get())},
         {"voice", sounding(voice.get())},
         {"last", platform::DumpName(last.get())},
         {"time", time}};
}
