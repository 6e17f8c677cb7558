#pragma once
// SettingsUi: the settings on the interface, "UI/Settings" with the SettingsPanel.
// A gear button (UI/Settings/Gear) in the top-left corner under the money counter,
// on both views, opens the panel (UI/Settings/Panel): a see-through shade over the
// whole screen that keeps taps off the scene, and a card with the title, the music
// and effects sliders (…/Panel/Music, …/Panel/Effects) with their percentages, the
// eating-noise and vibration switches (…/Panel/EatingNoise, …/Panel/Vibration) and
// the Close button (…/Panel/Close).
namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace content {

// Builds it under the root canvas `root`, the panel hidden; returns "UI/Settings".
platform::SceneObject* BuildSettingsUi(platform::World& world, platform::SceneObject* root);

}  // namespace content
