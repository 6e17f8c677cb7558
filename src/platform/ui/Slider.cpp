#include "platform/ui/Slider.h"

#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

void Slider::DumpState(nlohmann::json& out) const {
  out = {{"minValue", min_}, {"maxValue", max_}, {"value", value_}};
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = std::max(min, max);
  SetValue(value_);
}

void Slider::SetValue(float value) {
  value_ = std::clamp(value, min_, max_);
  ShowValue();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetFillImage(Image* fill) {
  fill_ = fill;
  if (fill) fill->type = Image::Type::Filled;
  ShowValue();
}

void Slider::ShowValue() const {
  if (Image* fill = fill_.get()) fill->fillAmount = normalizedValue();
}

}  // namespace platform
