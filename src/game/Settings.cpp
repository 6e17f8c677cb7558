/*
 * Drives all settings from one table of rows, each with a key, a default and a range. The typed
 * getters and setters, the key checks, the message texts and the erasing of progress all work from
 * these rows, so they agree on names and limits. Setters only store: a new volume or vibration
 * choice reaches the devices when Apply next runs.
 */
#include "game/Settings.h"

#include "game/GameData.h"

#include "platform/audio/AudioDevice.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"
#include "platform/store/Store.h"

namespace {

// A saved setting: its key, what a new game has, and the values it can hold.
struct SettingKey {
  std::string_view name;
  int fallback;
  int least;
  int most;
};

constexpr SettingKey kMusicVolume{"MusicVolume", Settings::kDefaultMusicVolume, 0, Settings::kMostVolume};
constexpr SettingKey kEffectsVolume{"EffectsVolume", Settings::kDefaultEffectsVolume, 0, Settings::kMostVolume};
constexpr SettingKey kEatingNoise{"EatingNoise", 1, 0, 1};
constexpr SettingKey kVibration{"Vibration", 1, 0, 1};
// A new setting needs its row here too: Find would not know its key otherwise, and EraseProgress
// would delete its saved value.
constexpr const SettingKey* kAll[] = {&kMusicVolume, &kEffectsVolume, &kEatingNoise, &kVibration};

int Read(const SettingKey& key) { return GameData::ReadCheckedInt(key.name, key.fallback, key.least, key.most); }
// Stores the number as given; the row's range is enforced on reading, by Read.
void Write(const SettingKey& key, int value) { platform::World::Current().GetStore().SetInt(key.name, value); }

const SettingKey* Find(std::string_view name) {
  for (const SettingKey* key : kAll)
    if (key->name == name) return key;
  return nullptr;
}

constexpr float kPercent = 100.0f;

}  // namespace

int Settings::MusicVolume() { return Read(kMusicVolume); }
void Settings::MusicVolume(int percent) { Write(kMusicVolume, percent); }
int Settings::EffectsVolume() { return Read(kEffectsVolume); }
void Settings::EffectsVolume(int percent) { Write(kEffectsVolume, percent); }
bool Settings::EatingNoise() { return Read(kEatingNoise) != 0; }
void Settings::EatingNoise(bool on) { Write(kEatingNoise, on ? 1 : 0); }
bool Settings::Vibration() { return Read(kVibration) != 0; }
void Settings::Vibration(bool on) { Write(kVibration, on ? 1 : 0); }

bool Settings::IsSettingsKey(std::string_view key) { return Find(key) != nullptr; }

std::string Settings::KeyNames() {
  std::string names;
  for (const SettingKey* key : kAll) (names += names.empty() ? "" : ", ") += key->name;
  return names;
}

// Both ends count: a volume of 0 or 100 passes and 101 fails. An unknown key fails before its
// range is looked at.
bool Settings::InRange(std::string_view key, int value) {
  const SettingKey* found = Find(key);
  return found && value >= found->least && value <= found->most;
}

std::string Settings::RangeOf(std::string_view key) {
  const SettingKey* found = Find(key);
  return found ? std::to_string(found->least) + ".." + std::to_string(found->most) : std::string();
}

std::vector<std::string_view> Settings::Keys() {
  std::vector<std::string_view> keys;
  for (const SettingKey* key : kAll) keys.push_back(key->name);
  return keys;
}

void Settings::EraseProgress(platform::Store& store) { store.DeleteAllExcept(Keys()); }

// The values come from the current world's store, whichever world is passed in.
void Settings::Apply(platform::World& world) {
  if (auto* device = world.GetSystem<platform::AudioDevice>()) {
    // The cast comes before the division, so 80 gives 0.8; whole-number division would turn each
    // volume below 100 into 0.
    device->SetGroupVolume(platform::AudioGroup::Music, static_cast<float>(MusicVolume()) / kPercent);
    device->SetGroupVolume(platform::AudioGroup::Effects, static_cast<float>(EffectsVolume()) / kPercent);
  }
  platform::Haptics::Of(world).enabled = Vibration();
}
