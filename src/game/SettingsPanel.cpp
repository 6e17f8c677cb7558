/*
 * Carries values both ways between the controls and Settings. A handler stores its control's value
 * if it differs from the saved one, and the volume and vibration handlers then run
 * Settings::Apply. Showing goes the other way, from the saved values to the controls and percent
 * texts. The texts are read back from Settings, so they show what is stored.
 */
#include "game/SettingsPanel.h"

#include "game/Settings.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

// Rounds to the nearest percent: 79.6 gives 80, where a plain cast would give 79.
int Percent(float value) { return static_cast<int>(std::lround(value)); }

void ShowPercent(platform::Text* text, int percent) {
  if (text) text->text = std::to_string(percent) + "%";
}

}  // namespace

void SettingsPanel::Start() {
  Settings::Apply(world());
  ShowValues();
}

void SettingsPanel::Open() {
  // Filled before it is shown, so the panel does not appear with old values.
  ShowValues();
  if (Panel) Panel->SetActive(true);
}

void SettingsPanel::Close() {
  if (Panel) Panel->SetActive(false);
}

bool SettingsPanel::isOpen() const { return Panel && Panel->activeSelf(); }

void SettingsPanel::SetMusicVolume(float percent) {
  // Compared after rounding: a drag from 79.6 to 80.3 stays at 80 and writes once at most.
  if (Percent(percent) != Settings::MusicVolume()) Settings::MusicVolume(Percent(percent));
  Settings::Apply(world());
  ShowPercents();
}

void SettingsPanel::SetEffectsVolume(float percent) {
  if (Percent(percent) != Settings::EffectsVolume()) Settings::EffectsVolume(Percent(percent));
  Settings::Apply(world());
  ShowPercents();
}

void SettingsPanel::SetEatingNoise(bool on) {
  // The tables' next fixed step stops a noise under way.
  if (on != Settings::EatingNoise()) Settings::EatingNoise(on);
}

void SettingsPanel::SetVibration(bool on) {
  if (on != Settings::Vibration()) Settings::Vibration(on);
  Settings::Apply(world());
}

void SettingsPanel::ShowValues() {
  // A notifying setter would run the handler, applying settings while the other controls are still
  // unfilled.
  if (Music) Music->SetValueWithoutNotify(static_cast<float>(Settings::MusicVolume()));
  if (Effects) Effects->SetValueWithoutNotify(static_cast<float>(Settings::EffectsVolume()));
  if (EatingNoise) EatingNoise->SetIsOnWithoutNotify(Settings::EatingNoise());
  if (Vibration) Vibration->SetIsOnWithoutNotify(Settings::Vibration());
  ShowPercents();
}

void SettingsPanel::ShowPercents() {
  ShowPercent(MusicPercent.get(), Settings::MusicVolume());
  ShowPercent(EffectsPercent.get(), Settings::EffectsVolume());
}

void SettingsPanel::DumpState(nlohmann::json& out) const {
  out = {{"open", isOpen()},
         {"MusicVolume", Settings::MusicVolume()},
         {"EffectsVolume", Settings::EffectsVolume()},
         {"EatingNoise", Settings::EatingNoise()},
         {"Vibration", Settings::Vibration()}};
}
