#pragma once

#include "engine/game_object.h"
#include "ui/number_layout.h"

namespace dobon::ui {

// The value and visibility properties the digit-sprite numbers share. Self holds `_value`
// and `_visible`, says with Decimals() whether it has a fixed-point mode, and is told of a
// change through OnNumberChanged (draw at once, or mark its mesh).
template <class Self, class Value>
class NumberProperties {
 public:
  Value value() const { return self()._value; }
  // A different value is stored and shown.
  void set_value(Value value) {
    if (value == self()._value) return;
    self()._value = value;
    self().OnNumberChanged();
  }
  // The number itself: value / 10^places in fixed-point mode, else the value.
  float fvalue() const { return FixedPointToFloat(self()._value, self().Decimals()); }
  // Scaled, truncated toward zero to a 32-bit value; a change is shown. Not a number changes
  // nothing; beyond the 32-bit range it is held at the limit.
  void set_fvalue(float number) {
    const auto stored = FloatToFixedPoint(number, self().Decimals());
    if (!stored || *stored == self()._value) return;
    self()._value = *stored;
    self().OnNumberChanged();
  }
  bool visible() const { return self()._visible; }
  void set_visible(bool visible) {
    if (visible == self()._visible) return;
    self()._visible = visible;
    self().OnNumberChanged();
  }
  // Shows or hides the whole number object.
  void SetActive(bool active) { self().Owner().SetActive(active); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }
};

}  // namespace dobon::ui
