/*
 * Keeps a value inside a range and moves it with the pointer. Presses and drags become a fraction
 * of the rectangle's length, then a value, and end in Set, which clamps and raises the event.
 */
#include "engine/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/pointer_event_data.h"
#include "engine/rect_transform.h"

namespace dobon::engine {

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min)) min = 0.0f;
  if (!std::isfinite(max)) max = min;
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  // The old value may lie outside the new limits: with value 0, SetRange(10, 2) becomes 2 to 10,
  // and listeners hear 2.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  whole_numbers_ = value;
  Set(value_, true);
}

float Slider::Clamp(float value) const {
  if (!std::isfinite(value)) value = min_;
  value = std::clamp(value, min_, max_);
  return whole_numbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  // Compared after clamping, so dragging on past an end raises no further events.
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float fraction) {
  if (!std::isfinite(fraction)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
  SetFromPointer(event.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
  // The value follows the finger from the first pixel.
  event.useDragThreshold = false;
}

void Slider::SetFromPointer(Vec2 screen_position) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Rect r = rect->GetRect();
  const Vec2 local = rect->ScreenToLocal(screen_position);
  const bool horizontal =
      direction_ == Direction::kLeftToRight || direction_ == Direction::kRightToLeft;
  const float length = horizontal ? r.width : r.height;
  if (length <= 0.0f) return;
  // With r.x = -100, a width of 200 and local.x = 50, this gives 150 / 200 = 0.75; right to left
  // turns it into 0.25, which is 2.5 in a range of 0 to 10.
  float fraction = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
  if (direction_ == Direction::kRightToLeft || direction_ == Direction::kTopToBottom) {
    fraction = 1.0f - fraction;
  }
  SetNormalizedValue(fraction);
}

}  // namespace dobon::engine
