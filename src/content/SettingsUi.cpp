#include "content/SettingsUi.h"

#include "content/Layout.h"
#include "content/Palette.h"
#include "game/SettingsPanel.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

#include <string>

namespace content {

using platform::SceneObject;
using platform::World;

namespace {

constexpr float kGearSize = 56.0f;
constexpr float kGearGap = 12.0f;              // below the money counter
constexpr int kGearTeeth = 8;
constexpr float kCardRadius = 18.0f;
constexpr float kCardEdge = 3.0f;
constexpr glm::vec2 kCardSize{440.0f, 560.0f};
constexpr float kCardRaise = 40.0f;            // above the screen's middle, as the level-up pop-up
constexpr float kRowWidth = 360.0f;            // labels and sliders across the card
constexpr float kTrackHeight = 22.0f;
constexpr float kSliderHeight = 48.0f;         // a finger's height of the track takes the press
constexpr float kKnobSize = 40.0f;
constexpr glm::vec2 kSwitchSize{96.0f, 50.0f};
constexpr glm::vec2 kCloseSize{180.0f, 64.0f};
constexpr float kTitleFontSize = 40.0f;
constexpr float kLabelFontSize = 28.0f;
constexpr float kShadeAlpha = 0.3f;            // the scene stays in sight, dimmed
constexpr uint32_t kShade = 0x3A2A26;

// Builds controls of one part of the interface: every control is a fixed-size
// rectangle placed from its parent's centre unless told otherwise.
struct Builder {
  World& world;

  SceneObject* Place(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size) const {
    SceneObject* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<platform::UiRect>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return o;
  }

  // A full-size stretch over the parent: anchors at its corners.
  SceneObject* Cover(const std::string& name, SceneObject* parent) const {
    SceneObject* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<platform::UiRect>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return o;
  }

  static platform::Image* Paint(SceneObject* o, uint32_t colour, float radius, bool takesPointer) {
    auto* image = o->AddComponent<platform::Image>();
    image->color = Rgb(colour);
    image->cornerRadius = radius;
    image->raycastTarget = takesPointer;
    return image;
  }

  platform::Image* Shape(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size, uint32_t colour,
                         float radius, bool takesPointer = false) const {
    return Paint(Place(name, parent, at, size), colour, radius, takesPointer);
  }

  // A light shape with the dark rim the interface draws round its panels.
  platform::Image* Rimmed(const std::string& name, SceneObject* parent, glm::vec2 size, float radius,
                          bool takesPointer) const {
    Shape(name + "Edge", parent, {0, 0}, size + glm::vec2(2 * kCardEdge), palette::kPanelEdge, radius + kCardEdge,
          takesPointer);
    return Shape(name, parent, {0, 0}, size, palette::kPanel, radius, takesPointer);
  }

  platform::Text* Words(const std::string& name, SceneObject* parent, glm::vec2 at, glm::vec2 size, std::string words,
                        float fontSize, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) const {
    auto* text = Place(name, parent, at, size)->AddComponent<platform::Text>();
    text->text = std::move(words);
    text->fontSize = fontSize;
    text->color = Rgb(palette::kInk);
    text->alignment = alignment;
    return text;
  }
};

// The gear: a rounded badge like the top bar's panels, with a cog of teeth round a ring.
SceneObject* Gear(const Builder& b, SceneObject* settings) {
  SceneObject* gear = b.Place("Gear", settings, {0, 0}, glm::vec2(kGearSize));
  auto* rect = gear->GetComponent<platform::UiRect>();
  const glm::vec2 topLeft{0.0f, 1.0f};
  rect->SetAnchors(topLeft, topLeft);
  rect->SetPivot(topLeft);
  rect->SetAnchoredPosition(
      {layout::kTopBarMargin, -(layout::kTopBarMargin + layout::kMoneyPanelSize.y + kGearGap)});
  b.Rimmed("Back", gear, glm::vec2(kGearSize), kCardRadius, true);

  constexpr float kToothReach = 16.0f;  // from the cog's centre to a tooth's
  constexpr glm::vec2 kTooth{10.0f, 10.0f};
  constexpr float kRing = 30.0f;
  constexpr float kHole = 11.0f;
  for (int k = 0; k < kGearTeeth; ++k) {
    SceneObject* turn = b.Place("Tooth" + std::to_string(k), gear, {0, 0}, {0, 0});
    turn->transform().SetLocalRotation(
        platform::AngleAxis(360.0f * static_cast<float>(k) / kGearTeeth, {0.0f, 0.0f, 1.0f}));
    b.Shape("Cog", turn, {0, kToothReach}, kTooth, palette::kButton, 1.5f);
  }
  b.Shape("Ring", gear, {0, 0}, glm::vec2(kRing), palette::kButton, kRing * 0.5f);
  b.Shape("Hole", gear, {0, 0}, glm::vec2(kHole), palette::kPanel, kHole * 0.5f);
  return gear;
}

// A slider of 0..100 percent: a track taking the press, its fill and a round knob.
platform::Slider* PercentSlider(const Builder& b, const char* name, SceneObject* card, float y) {
  SceneObject* o = b.Place(name, card, {0, y}, {kRowWidth, kSliderHeight});
  // The whole finger-high strip takes the press; only the track shows.
  platform::Image* hit = Builder::Paint(o, palette::kPanel, 0.0f, true);
  hit->color.w = 0.0f;
  b.Shape("Track", o, {0, 0}, {kRowWidth, kTrackHeight}, palette::kBarBack, kTrackHeight * 0.5f);
  platform::Image* fill = b.Shape("Fill", o, {0, 0}, {kRowWidth, kTrackHeight}, palette::kBarFill, kTrackHeight * 0.5f);
  SceneObject* along = b.Place("Along", o, {0, 0}, {kRowWidth, kSliderHeight});
  SceneObject* knob = b.Place("Knob", along, {0, 0}, glm::vec2(kKnobSize));
  b.Rimmed("Face", knob, glm::vec2(kKnobSize), kKnobSize * 0.5f, false);
  auto* slider = o->AddComponent<platform::Slider>();
  slider->wholeNumbers = true;
  slider->SetRange(0.0f, 100.0f);
  slider->SetFillImage(fill);
  slider->SetHandleRect(knob->GetComponent<platform::UiRect>());
  return slider;
}

// An on/off switch: a pale track with the knob to the left, and over it, shown while on,
// the green track with the knob to the right.
platform::Toggle* Switch(const Builder& b, const char* name, SceneObject* card, float y) {
  const float x = kRowWidth * 0.5f - kSwitchSize.x * 0.5f;
  SceneObject* o = b.Place(name, card, {x, y}, kSwitchSize);
  const float radius = kSwitchSize.y * 0.5f;
  const float knob = kSwitchSize.y - 10.0f;
  const float knobX = kSwitchSize.x * 0.5f - radius;
  b.Shape("Track", o, {0, 0}, kSwitchSize, palette::kBarBack, radius, true);
  b.Shape("Knob", o, {-knobX, 0}, glm::vec2(knob), palette::kPanelEdge, knob * 0.5f);
  SceneObject* on = b.Place("On", o, {0, 0}, kSwitchSize);
  b.Shape("Track", on, {0, 0}, kSwitchSize, palette::kBarFill, radius);
  b.Shape("Knob", on, {knobX, 0}, glm::vec2(knob), palette::kPanel, knob * 0.5f);
  auto* toggle = o->AddComponent<platform::Toggle>();
  toggle->SetGraphic(on);
  return toggle;
}

}  // namespace

SceneObject* BuildSettingsUi(World& world, SceneObject* root) {
  const Builder b{world};
  SceneObject* settings = b.Cover("Settings", root);
  auto* panel = settings->AddComponent<SettingsPanel>();
  SceneObject* gear = Gear(b, settings);

  // The shade: the whole screen, dimmed, taking every press the card does not.
  SceneObject* shade = b.Cover("Panel", settings);
  Builder::Paint(shade, kShade, 0.0f, true)->color.w = kShadeAlpha;
  panel->Panel = shade;

  SceneObject* card = b.Place("Card", shade, {0, kCardRaise}, kCardSize);
  b.Rimmed("Back", card, kCardSize, kCardRadius, true);
  // The controls are the panel's own children, so that their names read UI/Settings/Panel/Music.
  auto row = [&](float y) { return kCardRaise + y; };
  b.Words("Title", shade, {0, row(222)}, {kRowWidth, 56}, "Settings", kTitleFontSize)->bold = true;

  const platform::TextAnchor left = platform::TextAnchor::MiddleLeft;
  const platform::TextAnchor right = platform::TextAnchor::MiddleRight;
  const glm::vec2 labelSize{kRowWidth, 40};
  b.Words("MusicLabel", shade, {0, row(150)}, labelSize, "Music", kLabelFontSize, left);
  panel->MusicPercent = b.Words("MusicPercent", shade, {0, row(150)}, labelSize, "", kLabelFontSize, right);
  panel->Music = PercentSlider(b, "Music", shade, row(106));
  b.Words("EffectsLabel", shade, {0, row(38)}, labelSize, "Effects", kLabelFontSize, left);
  panel->EffectsPercent = b.Words("EffectsPercent", shade, {0, row(38)}, labelSize, "", kLabelFontSize, right);
  panel->Effects = PercentSlider(b, "Effects", shade, row(-6));

  b.Words("EatingNoiseLabel", shade, {0, row(-84)}, labelSize, "Eating noise", kLabelFontSize, left);
  panel->EatingNoise = Switch(b, "EatingNoise", shade, row(-84));
  b.Words("VibrationLabel", shade, {0, row(-150)}, labelSize, "Vibration", kLabelFontSize, left);
  panel->Vibration = Switch(b, "Vibration", shade, row(-150));

  SceneObject* close = b.Place("Close", shade, {0, row(-222)}, kCloseSize);
  Builder::Paint(close, palette::kButton, kCloseSize.y * 0.5f, true);
  platform::Text* closeLabel = b.Words("Label", close, {0, 0}, kCloseSize, "Close", kLabelFontSize);
  closeLabel->color = Rgb(palette::kButtonText);
  closeLabel->bold = true;

  platform::Ref<SettingsPanel> owner(panel);
  gear->AddComponent<platform::Button>()->AddListener([owner] {
    if (owner) owner->Open();
  });
  close->AddComponent<platform::Button>()->AddListener([owner] {
    if (owner) owner->Close();
  });
  panel->Music->onValueChanged.push_back([owner](float v) {
    if (owner) owner->SetMusicVolume(v);
  });
  panel->Effects->onValueChanged.push_back([owner](float v) {
    if (owner) owner->SetEffectsVolume(v);
  });
  panel->EatingNoise->onValueChanged.push_back([owner](bool on) {
    if (owner) owner->SetEatingNoise(on);
  });
  panel->Vibration->onValueChanged.push_back([owner](bool on) {
    if (owner) owner->SetVibration(on);
  });
  shade->SetActive(false);
  return settings;
}

}  // namespace content
