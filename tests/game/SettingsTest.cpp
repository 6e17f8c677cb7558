// The player's settings: a new game's values, kept across starts on the same save,
// read as the nearest usable value when the save holds another, kept when the
// progress is erased, and given to the sound device and the haptics.
#include "game/Settings.h"

#include "game/GameData.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/scene/World.h"
#include "platform/services/Haptics.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::AudioGroup;

// Exercises the settings calls against an in-memory store that outlives the worlds built over it,
// so a second Start() acts as the next launch on the same save. Cases write through the setters or
// put rows straight into the store, then read the values back through the getters. Settings::Apply
// is the step that carries the values to a world's sound device and haptics, so the tests call it
// on the current world before checking either one.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : store(platform::Store::OpenMemory()) { Start(); }
  // The next start of the game: a new world over the same save, with a sound device.
  void Start() {
    // Frees the old world before the next one is built over the store. The assignment below would
    // by itself construct the new world first, and for a moment two would share the save.
    world.reset();
    world = std::make_unique<platform::World>(store.get());
    auto made = std::make_unique<platform::SilentAudioDevice>();
    // The world takes ownership two lines down, so the raw pointer is kept here. It is valid until
    // the next Start() destroys that world.
    device = made.get();
    world->AddSystem(std::move(made));
  }

  // Declared before the world, so it is destroyed after it; the world is given a bare pointer to
  // this store.
  std::unique_ptr<platform::Store> store;
  std::unique_ptr<platform::World> world;
  platform::AudioDevice* device = nullptr;
};

TEST_F(SettingsTest, ANewGameHasMusicAt80EffectsFullAndBothSwitchesOn) {
  EXPECT_EQ(Settings::MusicVolume(), 80);
  EXPECT_EQ(Settings::EffectsVolume(), 100);
  EXPECT_TRUE(Settings::EatingNoise());
  EXPECT_TRUE(Settings::Vibration());
  EXPECT_TRUE(store->Entries().empty()) << "reading writes nothing";
  Settings::Apply(*world);
  // Settings hold whole percents while the device takes a fraction, so 80 arrives as 0.8.
  EXPECT_FLOAT_EQ(device->GroupVolume(AudioGroup::Music), 0.8f);
  EXPECT_FLOAT_EQ(device->GroupVolume(AudioGroup::Effects), 1.0f);
  EXPECT_TRUE(platform::Haptics::Of(*world).enabled);
}

TEST_F(SettingsTest, ValuesLastIntoTheNextStart) {
  Settings::MusicVolume(35);
  Settings::EffectsVolume(0);
  Settings::EatingNoise(false);
  Settings::Vibration(false);
  // The device is a new one from here on and never saw the setters above, so the volumes checked
  // below must come from the saved rows.
  Start();
  EXPECT_EQ(Settings::MusicVolume(), 35);
  EXPECT_EQ(Settings::EffectsVolume(), 0);
  EXPECT_FALSE(Settings::EatingNoise());
  EXPECT_FALSE(Settings::Vibration());
  Settings::Apply(*world);
  EXPECT_FLOAT_EQ(device->GroupVolume(AudioGroup::Music), 0.35f);
  EXPECT_FLOAT_EQ(device->GroupVolume(AudioGroup::Effects), 0.0f);
  EXPECT_FALSE(platform::Haptics::Of(*world).enabled);
}

TEST_F(SettingsTest, AStoredValueOutOfRangeReadsAsTheNearestValidOneAndStaysStored) {
  struct Case {
    const char* key;
    int stored;
    int read;  // the switches as 0 or 1
  };
  const Case cases[] = {
      {"MusicVolume", 150, 100}, {"MusicVolume", -5, 0},   {"MusicVolume", 55, 55},
      {"EffectsVolume", 101, 100}, {"EffectsVolume", INT32_MIN, 0},
      {"EatingNoise", 7, 1},     {"EatingNoise", -1, 0},   {"Vibration", 2, 1}, {"Vibration", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
    // Written past the setters, as a save with an odd value would hold it.
    store->SetInt(c.key, c.stored);
    Start();
    ::testing::internal::CaptureStderr();
    const std::string key = c.key;
    // The two switches return bool, which becomes 0 or 1 here: a stored 7 reads as true, thus 1.
    const int read = key == "MusicVolume"     ? Settings::MusicVolume()
                     : key == "EffectsVolume" ? Settings::EffectsVolume()
                     : key == "EatingNoise"   ? Settings::EatingNoise()
                                              : Settings::Vibration();
    const std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(read, c.read);
    // The log must name the key exactly when the value read differs from the row: 150 read as 100
    // warns, 55 read as 55 stays quiet. Capturing begins after Start(), so the warning has to come
    // from the read itself.
    EXPECT_EQ(warned.find(c.key) != std::string::npos, c.stored != c.read) << warned;
    EXPECT_EQ(store->GetInt(c.key), c.stored) << "the row stays as it was";
    // Drops the row so that the next case starts from a store without it.
    store->DeleteKey(c.key);
  }
}

TEST_F(SettingsTest, TheKeysAreTheirOwnAndKnowTheirRanges) {
  struct Case {
    const char* key;
    int value;
    bool inRange;
  };
  const Case cases[] = {
      {"MusicVolume", 0, true},    {"MusicVolume", 100, true}, {"MusicVolume", 101, false},
      {"EffectsVolume", -1, false}, {"EatingNoise", 1, true},   {"EatingNoise", 2, false},
      {"Vibration", -1, false},    {"PlayerMoney", 5, false},  // not a setting at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " = " << c.value);
    EXPECT_EQ(Settings::InRange(c.key, c.value), c.inRange);
  }
  for (const char* key : {"MusicVolume", "EffectsVolume", "EatingNoise", "Vibration"}) {
    EXPECT_TRUE(Settings::IsSettingsKey(key)) << key;
    // The two key sets must not overlap, or a setting would count as saved progress too.
    EXPECT_FALSE(GameData::IsSavedKey(key)) << key << " is no game rule's";
  }
  EXPECT_FALSE(Settings::IsSettingsKey("PlayerMoney"));
  EXPECT_EQ(Settings::RangeOf("MusicVolume"), "0..100");
  EXPECT_EQ(Settings::RangeOf("Vibration"), "0..1");
}

TEST_F(SettingsTest, ErasingTheProgressKeepsTheSettings) {
  Settings::MusicVolume(20);
  Settings::EatingNoise(false);
  GameData::PlayerMoney(500);
  GameData::CurrLevel(4);
  GameData::SaveData(GameData::CakePlateKey(2), 1);
  Settings::EraseProgress(*store);
  Start();
  EXPECT_EQ(GameData::PlayerMoney(), 0);
  EXPECT_EQ(GameData::CurrLevel(), 0);
  EXPECT_EQ(GameData::ReadData(GameData::CakePlateKey(2)), 0);
  EXPECT_EQ(Settings::MusicVolume(), 20);
  EXPECT_FALSE(Settings::EatingNoise());
  // The two rows left are MusicVolume and EatingNoise. The money, level and plate rows are gone,
  // and the reads above added none for their defaults.
  EXPECT_EQ(store->Entries().size(), 2u) << "the untouched settings stay unwritten";
}

}  // namespace
