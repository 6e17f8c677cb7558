#pragma once
// Slider: a value in a range shown by a filled image, as the level bar shows the
// progress, and dragged by the player when interactable. A press on it sets the
// value from the pointer's x along the fill image's rectangle (left: min, right:
// max; the slider's own rectangle without a fill image), and a held press follows
// the pointer, clamped to the range, until it is released. It takes the pointer
// through a raycast target on its own object or below it (its track image, say),
// so presses there never reach the scene.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace platform {

class Image;
class UiRect;

class Slider : public Component {
 public:
  const char* ClassName() const override { return "Slider"; }
  void DumpState(nlohmann::json& out) const override;

  bool interactable = true;   // false: presses do nothing (a display such as the level bar)
  bool wholeNumbers = false;  // true: every value is rounded to a whole number
  // Called in order with the new value whenever SetValue or the pointer changes it.
  std::vector<std::function<void(float)>> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // The range; a max below min is taken as min. The value is clamped into it.
  void SetRange(float min, float max);
  float value() const { return value_; }
  // Clamps (and rounds, with wholeNumbers) `value` into [min, max], shows it, and calls
  // onValueChanged if it changed.
  void SetValue(float value);
  // The same without calling onValueChanged: showing a value loaded from elsewhere.
  void SetValueWithoutNotify(float value);
  // 0..1 within the range (0 when the range is empty).
  float normalizedValue() const;

  // The image whose fill shows the value; it is made a filled image. Null: none.
  Image* fillImage() const { return fill_.get(); }
  void SetFillImage(Image* fill);
  // A knob whose parent's rectangle spans the track: its anchors' x follows the value,
  // so it sits at the fill's end. Null: none.
  UiRect* handleRect() const { return handle_.get(); }
  void SetHandleRect(UiRect* handle);

  // Whether a press could drag it now: interactable, active and enabled, and no group
  // fader above it makes it non-interactable.
  bool IsInteractable() const;
  // The value under a screen pixel (origin top left), along the fill image's rectangle.
  float ValueAtScreenPoint(glm::vec2 pixel) const;
  // What the pointer does: SetValue(ValueAtScreenPoint(pixel)) if IsInteractable.
  void DragTo(glm::vec2 pixel);

 protected:
  void Awake() override { ShowValue(); }

 private:
  float Allowed(float value) const;
  void ShowValue() const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  Ref<Image> fill_;
  Ref<UiRect> handle_;
};

}  // namespace platform
