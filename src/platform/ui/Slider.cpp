/*
 * Keeps a value within a range and shows it through an image's fill amount and a handle's anchors.
 * Changes of the value pass through SetValueWithoutNotify, which limits it with Allowed and then
 * calls ShowValue; SetValue also calls the handlers if the stored value differs. DragTo turns a
 * pixel into a value for SetValue.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/GroupFader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

void Slider::DumpState(nlohmann::json& out) const {
  out = {{"minValue", min_}, {"maxValue", max_}, {"value", value_}};
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = std::max(min, max);
  // Fits the old value to the new range, calling the handlers if it moves: 8 becomes 5 after
  // SetRange(0, 5).
  SetValue(value_);
}

float Slider::Allowed(float value) const {
  const float clamped = std::clamp(value, min_, max_);
  // Rounding can leave a range with fractional ends, hence the second clamp: in 0.5..2.6 the value
  // 2.6 rounds to 3 and comes back to 2.
  return wholeNumbers ? std::clamp(std::round(clamped), std::ceil(min_), std::floor(max_)) : clamped;
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ == before) return;
  // A handler may add handlers: call the ones there at the change.
  std::vector<std::function<void(float)>> handlers = onValueChanged;
  for (auto& handler : handlers)
    if (handler) handler(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Allowed(value);
  ShowValue();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetFillImage(Image* fill) {
  fill_ = fill;
  if (fill) fill->type = Image::Type::Filled;
  ShowValue();
}

void Slider::SetHandleRect(UiRect* handle) {
  handle_ = handle;
  ShowValue();
}

bool Slider::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupFader::AllowsInteraction(gameObject());
}

float Slider::ValueAtScreenPoint(glm::vec2 pixel) const {
  const UiRect* along = fill_ ? fill_->rect() : gameObject().GetComponent<UiRect>();
  if (!along) return value_;
  const Rect track = along->ScreenRect();
  // A track without width would mean dividing by zero below.
  if (track.size().x <= 0.0f) return min_;
  const float t = std::clamp((pixel.x - track.min.x) / track.size().x, 0.0f, 1.0f);
  // On a track 200 pixels wide starting at x 100, pixel 150 gives t = 0.25, which is 2.5 in the
  // range 0..10.
  return min_ + t * (max_ - min_);
}

void Slider::DragTo(glm::vec2 pixel) {
  if (IsInteractable()) SetValue(ValueAtScreenPoint(pixel));
}

void Slider::ShowValue() const {
  const float shown = normalizedValue();
  if (Image* fill = fill_.get()) fill->fillAmount = shown;
  if (UiRect* handle = handle_.get()) {
    // Both anchors get the same x, and each keeps its own y.
    handle->SetAnchors({shown, handle->anchorMin().y}, {shown, handle->anchorMax().y});
  }
}

}  // namespace platform
