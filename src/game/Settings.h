#pragma once
// Settings: the player's own choices, kept in the save beside the progress but
// under keys of their own that no game rule reads: the music and effects volumes,
// the eating noise and vibration switches. Static only, like GameData: every read
// goes to the current world's store, checked (a value out of range reads as the
// nearest valid one, warned once per key and run, the row left as stored), and
// every write is stored at once. Erasing the progress keeps them.
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Store;
class World;
}  // namespace platform

class Settings {
 public:
  Settings() = delete;

  static constexpr int kMostVolume = 100;            // percent
  static constexpr int kDefaultMusicVolume = 80;     // a new game's music sits under the effects
  static constexpr int kDefaultEffectsVolume = 100;

  // ---- the values: read gives the default when absent, write stores at once --------
  static int MusicVolume();                // percent 0..kMostVolume; default 80
  static void MusicVolume(int percent);
  static int EffectsVolume();              // percent 0..kMostVolume; default 100
  static void EffectsVolume(int percent);
  static bool EatingNoise();               // the dining room's eating noise plays; stored 0/1, default 1
  static void EatingNoise(bool on);
  static bool Vibration();                 // the device vibrates; stored 0/1, default 1
  static void Vibration(bool on);

  // ---- the keys ------------------------------------------------------------------
  static bool IsSettingsKey(std::string_view key);  // one of the four keys above
  static std::string KeyNames();                    // those keys for a message
  // Whether `value` is one the key can hold (volumes 0..100, switches 0 or 1); false for other keys.
  static bool InRange(std::string_view key, int value);
  static std::string RangeOf(std::string_view key); // "0..100" or "0..1", for a message
  // Erases every saved value but the settings (the debug key E and --reset).
  static void EraseProgress(platform::Store& store);

  // Gives the world's sound device its group volumes and its haptics the vibration switch.
  static void Apply(platform::World& world);

 private:
  static std::vector<std::string_view> Keys();
};
