#pragma once
// Slider: a value in a range shown by a filled image, as the level bar shows
// the progress. It shows the value only; dragging does not change it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {

class Image;

class Slider : public Component {
 public:
  const char* ClassName() const override { return "Slider"; }
  void DumpState(nlohmann::json& out) const override;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // The range; a max below min is taken as min. The value is clamped into it.
  void SetRange(float min, float max);
  float value() const { return value_; }
  // Clamps `value` into [min, max] and shows it on the fill image.
  void SetValue(float value);
  // 0..1 within the range (0 when the range is empty).
  float normalizedValue() const;

  // The image whose fill shows the value; it is made a filled image. Null: none.
  Image* fillImage() const { return fill_.get(); }
  void SetFillImage(Image* fill);

 protected:
  void Awake() override { ShowValue(); }

 private:
  void ShowValue() const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  Ref<Image> fill_;
};

}  // namespace platform
