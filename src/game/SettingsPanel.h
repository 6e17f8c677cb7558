#pragma once
// SettingsPanel: the player's settings on screen. The gear opens the panel over
// either view; its sliders set the music and effects volumes and its switches the
// eating noise and vibration. Every change is heard or felt at once and saved when
// the value changes (a slider's whole percent, not each frame of a drag). The
// panel pauses nothing; a see-through shade behind its card keeps taps off the
// scene while it is open.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
class Slider;
class Text;
class Toggle;
}  // namespace platform

class SettingsPanel : public platform::Behaviour {
 public:
  const char* ClassName() const override { return "SettingsPanel"; }
  void DumpState(nlohmann::json& out) const override;

  // ---- scene data ----
  platform::Ref<platform::SceneObject> Panel;   // the shade and the card: shown while open
  platform::Ref<platform::Slider> Music;        // 0..100 percent, whole numbers
  platform::Ref<platform::Slider> Effects;      // 0..100 percent, whole numbers
  platform::Ref<platform::Text> MusicPercent;   // "80%"
  platform::Ref<platform::Text> EffectsPercent;
  platform::Ref<platform::Toggle> EatingNoise;
  platform::Ref<platform::Toggle> Vibration;

  // Shows the panel with the saved values.
  void Open();
  void Close();
  bool isOpen() const;

  // What the controls call: each applies the value at once and saves it if it changed.
  void SetMusicVolume(float percent);
  void SetEffectsVolume(float percent);
  void SetEatingNoise(bool on);
  void SetVibration(bool on);

 protected:
  void Start() override;  // applies the saved settings to the sound and the haptics

 private:
  // The saved values on the controls, without calling their handlers.
  void ShowValues();
  void ShowPercents();
};
