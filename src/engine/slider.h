#pragma once

#include "engine/event.h"
#include "engine/math.h"
#include "engine/selectable.h"

namespace dobon::engine {

// A value between a minimum and a maximum, set by code or by pressing and dragging along
// the slider's rectangle. A change of the value raises onValueChanged.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  enum class Direction { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

  Event<float> onValueChanged;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Sets both limits (swapped when given the wrong way round) and clamps the value.
  void SetRange(float min, float max);
  bool WholeNumbers() const { return whole_numbers_; }
  void SetWholeNumbers(bool value);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction) { direction_ = direction; }

  float Value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers); not finite counts as the minimum.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range, 0 to 1.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnInitializePotentialDrag(PointerEventData& event) override;

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void SetFromPointer(Vec2 screen_position);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
  Direction direction_ = Direction::kLeftToRight;
};

}  // namespace dobon::engine
