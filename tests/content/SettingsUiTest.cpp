// The settings panel in the game's own scene, driven by the pointer as a finger
// drives it: the gear opens it on either view, its sliders change what playing
// sounds are heard at, its switches reach the game, the values last into the next
// start, and while it is open no tap reaches the scene behind it.
#include "content/Content.h"
#include "content/SceneFixture.h"

#include "audio/MusicManger.h"
#include "audio/SoundEffectControl.h"
#include "game/GameManager.h"
#include "game/Settings.h"
#include "game/SettingsPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/services/Haptics.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace content::testing {
namespace {

using platform::AudioSource;

constexpr const char* kGear = "UI/Settings/Gear";
constexpr const char* kMusic = "UI/Settings/Panel/Music";
constexpr const char* kEffects = "UI/Settings/Panel/Effects";

// The real sound device over OpenAL's null driver, there before the scene starts its tunes.
void AddDevice(platform::World& world) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  if (auto device = platform::OpenALAudioDevice::Create()) world.AddSystem(std::move(device));
}

class SettingsUiTest : public SceneFixture {
 protected:
  SettingsUiTest() : SceneFixture([this] { AddDevice(world); }) {}

  SettingsPanel* Panel() const { return Find("UI/Settings")->GetComponent<SettingsPanel>(); }
  platform::OpenALAudioDevice* Device() const { return world.GetSystem<platform::OpenALAudioDevice>(); }

  // Presses the control at `from` of its rectangle (fractions, from the top left) and
  // drags to `to` over a few frames, as drag-ui does.
  void DragUi(const std::string& path, glm::vec2 from, glm::vec2 to) {
    const auto a = platform::ui::ControlPoint(world, *Find(path), from);
    const auto b = platform::ui::ControlPoint(world, *Find(path), to);
    ASSERT_TRUE(a && b) << path;
    platform::Input& input = platform::Input::Of(world);
    input.Push({platform::InputEvent::Type::PointerDown, *a});
    world.Frame(kFrame);
    constexpr int kFrames = 6;
    for (int i = 1; i <= kFrames; ++i) {
      input.Push({platform::InputEvent::Type::PointerMove, glm::mix(*a, *b, static_cast<float>(i) / kFrames)});
      world.Frame(kFrame);
    }
    input.Push({platform::InputEvent::Type::PointerUp, *b});
    world.Frame(kFrame);
  }

  // The source of the tune that plays now, and one effect that plays now.
  AudioSource* Tune() const {
    platform::SceneObject* tune = MusicManger::music()->tuneOf(GameManager::manger()->main);
    return tune ? tune->GetComponentInChildren<AudioSource>() : nullptr;
  }
  // A looping effect, as a brush's or the cleaning's, heard from the next frame.
  AudioSource* PlayingEffect() {
    platform::SceneObject* loop =
        SoundEffectControl::Instance()->PlayLoopSound(SoundEffectControl::kBrush, glm::vec3(0.0f), 0.5f);
    world.Frame(kFrame);
    return loop ? loop->GetComponent<AudioSource>() : nullptr;
  }
};

TEST_F(SettingsUiTest, TheGearOpensThePanelOnBothViewsAndCloseClosesIt) {
  for (const bool kitchen : {true, false}) {
    SCOPED_TRACE(kitchen ? "kitchen" : "dining room");
    if (GameManager::manger()->main != kitchen) TapUi("UI/ViewButton");
    EXPECT_FALSE(Panel()->isOpen());
    TapUi(kGear);
    EXPECT_TRUE(Panel()->isOpen());
    nlohmann::json dump;
    Panel()->DumpState(dump);
    EXPECT_EQ(dump, (nlohmann::json{{"open", true}, {"MusicVolume", 80}, {"EffectsVolume", 100},
                                    {"EatingNoise", true}, {"Vibration", true}}));
    TapUi("UI/Settings/Panel/Close");
    EXPECT_FALSE(Panel()->isOpen());
  }
}

TEST_F(SettingsUiTest, TheSlidersChangeTheGainOfTheSoundsThatPlay) {
  ASSERT_NE(Device(), nullptr) << "the null driver must open";
  AudioSource* tune = Tune();
  AudioSource* effect = PlayingEffect();
  ASSERT_TRUE(tune && effect);
  EXPECT_FLOAT_EQ(Device()->VoiceGain(*tune), tune->volume * 0.8f) << "a new game's music at 80 %";
  EXPECT_FLOAT_EQ(Device()->VoiceGain(*effect), effect->volume);

  TapUi(kGear);
  DragUi(kMusic, {0.8f, 0.5f}, {0.25f, 0.5f});
  const int music = Settings::MusicVolume();
  EXPECT_NEAR(music, 25, 2) << "the knob follows the finger along the track";
  EXPECT_FLOAT_EQ(Find(kMusic)->GetComponent<platform::Slider>()->value(), static_cast<float>(music));
  EXPECT_FLOAT_EQ(Device()->VoiceGain(*tune), tune->volume * static_cast<float>(music) / 100.0f);
  EXPECT_FLOAT_EQ(Device()->VoiceGain(*effect), effect->volume) << "the effects keep theirs";
  EXPECT_EQ(Find("UI/Settings/Panel/MusicPercent")->GetComponent<platform::Text>()->text,
            std::to_string(music) + "%");

  // Past the left end: silence for the effects, the music untouched.
  DragUi(kEffects, {0.5f, 0.5f}, {-0.5f, 0.5f});
  EXPECT_EQ(Settings::EffectsVolume(), 0);
  EXPECT_FLOAT_EQ(Device()->VoiceGain(*effect), 0.0f);
  EXPECT_FLOAT_EQ(Device()->VoiceGain(*tune), tune->volume * static_cast<float>(music) / 100.0f);
}

TEST_F(SettingsUiTest, TheSwitchesReachTheEatingNoiseAndTheHaptics) {
  TapUi(kGear);
  TapUi("UI/Settings/Panel/EatingNoise");
  EXPECT_FALSE(Settings::EatingNoise());
  EXPECT_FALSE(Find("UI/Settings/Panel/EatingNoise")->GetComponent<platform::Toggle>()->isOn());
  TapUi("UI/Settings/Panel/Vibration");
  EXPECT_FALSE(Settings::Vibration());
  platform::Haptics& haptics = platform::Haptics::Of(world);
  EXPECT_FALSE(haptics.enabled);
  GameManager::manger()->Ishake();
  EXPECT_EQ(haptics.pulsesRequested(), 0);
  TapUi("UI/Settings/Panel/Vibration");
  GameManager::manger()->Ishake();
  EXPECT_EQ(haptics.pulsesRequested(), 1);
}

// While the panel is open, a tap where a plate shows behind it chooses nothing; closed,
// the same tap chooses the plate. The game goes on meanwhile.
TEST_F(SettingsUiTest, TheOpenPanelKeepsTapsOffTheSceneAndPausesNothing) {
  const std::string plate = "Kitchen/Plates/Plate2";
  const glm::vec2 at = PixelOf(plate);
  TapUi(kGear);
  ASSERT_NE(platform::ui::ControlAt(world, at), nullptr) << "the plate lies under the panel";
  const double before = world.timeExact();
  TapAt(at);
  EXPECT_NE(GameManager::manger()->Curr_ChoseCake.get(), Find(plate));
  EXPECT_GT(world.timeExact(), before);
  TapUi("UI/Settings/Panel/Close");
  TapAt(at);
  EXPECT_EQ(GameManager::manger()->Curr_ChoseCake.get(), Find(plate));
}

// The next start of the game over the same save: the panel shows what was set, and
// the sounds are heard at it from the start.
TEST(SettingsRestartTest, ValuesLastIntoTheNextStartOnTheSameSave) {
  auto store = platform::Store::OpenMemory();
  {
    platform::World world(store.get());
    platform::Input::Of(world);
    BuildScene(world);
    world.Frame(platform::Clock::kHeadlessFrameTime);
    auto* panel = world.Find("UI/Settings")->GetComponent<SettingsPanel>();
    panel->Music->SetValue(30);
    panel->Vibration->SetIsOn(false);
  }
  platform::World world(store.get());
  platform::Input::Of(world);
  AddDevice(world);
  BuildScene(world);
  world.Frame(platform::Clock::kHeadlessFrameTime);
  auto* panel = world.Find("UI/Settings")->GetComponent<SettingsPanel>();
  EXPECT_FLOAT_EQ(panel->Music->value(), 30.0f);
  EXPECT_FLOAT_EQ(panel->Effects->value(), 100.0f);
  EXPECT_FALSE(panel->Vibration->isOn());
  EXPECT_TRUE(panel->EatingNoise->isOn());
  EXPECT_FALSE(platform::Haptics::Of(world).enabled);
  if (auto* device = world.GetSystem<platform::OpenALAudioDevice>()) {
    EXPECT_FLOAT_EQ(device->GroupVolume(platform::AudioGroup::Music), 0.3f);
  }
}

}  // namespace
}  // namespace content::testing
