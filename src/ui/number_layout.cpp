/*
 * Turns an integer value into glyph positions by walking a cursor from the rightmost place to the
 * left. LayOutNumber picks the fixed-point, nil or integer path of Builder. The integer and
 * fixed-point paths first add up the row to find its start, then place unit, digits and sign in
 * that order, as each step leaves the cursor where the next one needs it. The conversions between
 * a float and the stored value use the same factor that splits whole and decimal digits.
 */
#include "ui/number_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace dobon::ui {
namespace {

constexpr int kDigitSprites = 10;
constexpr int kMaxDecimalPlaces = 18;  // 10^18 still fits a 64-bit value

// |value| without overflow at the lowest value.
std::uint64_t Magnitude(std::int64_t value) {
  // Unsigned subtraction wraps, so the lowest value gives 2^63, which a signed negation could not
  // hold.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

int DigitCount(std::uint64_t v) {
  int n = 1;
  for (; v >= 10; v /= 10) ++n;
  return n;
}

class Builder {
 public:
  Builder(const NumberGlyphSettings& s, const NumberLayoutRules& rules) : s_(s), rules_(rules) {}

  bool InTable(int index) const {
    return index >= 0 && index < static_cast<int>(s_.spr_numbers.size());
  }
  // No range check here: callers test InTable first or pass a digit 0 to 9, which LayOutNumber's
  // size check covers.
  const NumberSprite& Sprite(int index) const { return s_.spr_numbers[index]; }

  // A glyph outside the table or without a sprite draws nothing.
  void Place(int index, float y = 0.0f, float scale = 1.0f) {
    if (InTable(index) && Sprite(index).IsSet()) out_.glyphs.push_back({index, x_, y, scale});
  }

  // Inset moves the cursor left by 2 × own pitch − pitch in all, so the start offset counts that
  // and not the own pitch. With pitch 20 and pitchOfBreak 10 a separator adds 0 here, but 10 to
  // the width.
  float SeparatorTerm(int groups) const {
    return s_.digitBreak ? (2.0f * s_.pitchOfBreak - s_.pitch) * static_cast<float>(groups) : 0.0f;
  }
  float UnitTerm() const { return s_.unit ? 2.0f * s_.pitchOfUnit - s_.pitch : 0.0f; }

  // The cursor starts on the centre of the rightmost digit place.
  void StartAt(float total) {
    // Four centred digits of pitch 20 have a total of 80, so the right edge is 40 and the cursor
    // starts at 30.
    float right = 0.0f;
    if (rules_.edgeFromOrigin) {
      right = s_.alignment == NumberGlyphSettings::LEFT     ? total
              : s_.alignment == NumberGlyphSettings::CENTER ? total / 2.0f
                                                            : 0.0f;
    } else {
      switch (s_.alignment) {
        case NumberGlyphSettings::LEFT:
          right = rules_.rectLeft + total;
          break;
        case NumberGlyphSettings::RIGHT:
          right = rules_.rectRight;
          break;
        case NumberGlyphSettings::CENTER:
          right = total / 2.0f;
          break;
        default:
          break;
      }
    }
    x_ = right - s_.pitch / 2.0f;
  }

  // A glyph with its own pitch in the row: x moves onto it, then past it.
  void Inset(int index, float own_pitch) {
    x_ += s_.pitch - own_pitch;
    Place(index);
    out_.width += own_pitch;
    x_ -= own_pitch;
  }

  void Unit(bool strict) {
    if (!s_.unit) return;
    if (strict && !InTable(s_.indexOfUnit)) return;
    Inset(s_.indexOfUnit, s_.pitchOfUnit);
  }

  // The integer digits, lowest first; `strict` separators outside the table move nothing.
  void Digits(std::uint64_t v, bool strict) {
    for (int j = 0; j < s_.maxDigits; ++j) {
      // The first digit is drawn even for 0; after it, leading zeros appear only with zeropad.
      if (j > 0 && v == 0 && !s_.zeropad) break;
      if (j > 0 && j % 3 == 0 && s_.digitBreak && (!strict || InTable(s_.indexOfBreak))) {
        Inset(s_.indexOfBreak, s_.pitchOfBreak);
      }
      Place(static_cast<int>(v % 10));
      out_.width += s_.pitch;
      v /= 10;
      x_ -= s_.pitch;
    }
  }

  // The sign is left out of the total given to StartAt, so showing one does not move the digits.
  // The multiplication sign is tested first and hides plus and minus.
  void Sign(std::int64_t value) {
    int index = 0;
    float own_pitch = 0.0f;
    if (s_.multiple) {
      index = s_.indexOfMultiple;
      own_pitch = s_.pitchOfMultiple;
    } else if (s_.plus && value >= 0) {
      index = s_.indexOfPlus;
      own_pitch = s_.pitchOfPlus;
    } else if (s_.minus && value < 0) {
      index = s_.indexOfMinus;
      own_pitch = s_.pitchOfMinus;
    } else {
      return;
    }
    if (!InTable(index)) return;
    if (!rules_.signPitches) {
      Place(index);
      return;
    }
    // The cursor stands one full pitch past the last digit. For pitch 20 and a sign of 10 it goes
    // back by 10: from -30 to -20 in a centred -42.
    if (own_pitch > 0.0f) x_ -= own_pitch - s_.pitch;
    Place(index);
    out_.width += own_pitch;
  }

  void Integer(std::int64_t value) {
    const std::uint64_t v = Magnitude(value);
    int digits = 0;
    int groups = 0;
    if (s_.zeropad) {
      digits = s_.maxDigits;
    } else {
      digits = std::min(DigitCount(v), s_.maxDigits);
      groups = (digits - 1) / 3;
    }
    StartAt(s_.pitch * static_cast<float>(digits) + SeparatorTerm(groups) + UnitTerm());
    Unit(rules_.unitShiftOnlyWhenInTable);
    Digits(v, false);
    Sign(value);
  }

  void Nil() {
    x_ = s_.alignment == NumberGlyphSettings::LEFT    ? s_.pitch / 2.0f
         : s_.alignment == NumberGlyphSettings::RIGHT ? -s_.pitch / 2.0f
                                                      : 0.0f;
    if (InTable(s_.indexOfNil) && Sprite(s_.indexOfNil).IsSet()) {
      Place(s_.indexOfNil);
      // The nil mark has no pitch setting, so its sprite width is the width of the number.
      out_.width += Sprite(s_.indexOfNil).width;
    }
  }

  void Fixed(std::int64_t value, const DecimalGlyphSettings& d) {
    const int places = std::min(d.numberOfDecimalPlaces, kMaxDecimalPlaces);
    const float scale = d.scaleOfDecimalPlaces;
    const std::uint64_t factor = static_cast<std::uint64_t>(FixedPointFactor(&d));
    const std::uint64_t v = Magnitude(value);
    // 123 with one place splits into whole 12 and fraction 3; only the whole part is cut to
    // maxDigits.
    const std::uint64_t whole = v / factor;
    std::uint64_t fraction = v % factor;
    const int digits = std::min(DigitCount(whole), s_.maxDigits);
    const int groups = (digits - 1) / 3;
    const float small = s_.pitch * scale;
    // The centres of a small and a large digit lie (pitch + small) / 2 apart, which is one small
    // step plus this margin.
    const float margin = (s_.pitch - small) / 2.0f;
    StartAt(margin + s_.pitch * static_cast<float>(digits) + (2.0f * d.pitchOfDot - s_.pitch) +
            small * static_cast<float>(places) + SeparatorTerm(groups) + UnitTerm());
    Unit(true);
    // Runs once per place, whatever is left of the fraction, so 5 with two places gives 05.
    for (int k = 0; k < places; ++k) {
      const int digit = static_cast<int>(fraction % 10);
      const float h = Sprite(digit).height;
      Place(digit, -(h - h * scale) / 2.0f, scale);  // on the bottom line of the large digits
      out_.width += small;
      x_ -= small;
      fraction /= 10;
    }
    x_ -= margin;
    if (InTable(d.indexOfDot)) Inset(d.indexOfDot, d.pitchOfDot);
    Digits(whole, true);
    Sign(value);
  }

  NumberLayout Take() { return std::move(out_); }
  NumberLayout& Out() { return out_; }

 private:
  const NumberGlyphSettings& s_;
  const NumberLayoutRules& rules_;
  NumberLayout out_;
  float x_ = 0.0f;  // the centre of the next glyph to the left
};

bool IsFixedPoint(const DecimalGlyphSettings* d) {
  return d && d->isFloat && d->numberOfDecimalPlaces > 0;
}

}  // namespace

NumberLayout LayOutNumber(const NumberGlyphSettings& settings, const DecimalGlyphSettings* decimals,
                          std::int64_t value, const NumberLayoutRules& rules) {
  Builder b(settings, rules);
  // The digits index the table directly, so a short table ends here with width and height 0.
  if (static_cast<int>(settings.spr_numbers.size()) < kDigitSprites) return b.Take();
  b.Out().height = settings.spr_numbers[0].height;
  // Fixed-point is tested first, so a fixed-point 0 shows its decimals and not the nil mark.
  if (IsFixedPoint(decimals)) {
    b.Fixed(value, *decimals);
  } else if (value == 0 && settings.zeroIsNil) {
    b.Nil();
  } else {
    b.Integer(value);
  }
  return b.Take();
}

NumberLayout LayOutInRect(const NumberGlyphSettings& settings, const DecimalGlyphSettings* decimals,
                          std::int64_t value, const engine::RectTransform* rect) {
  if (!rect) return {};
  const engine::Rect r = rect->GetRect();
  return LayOutNumber(settings, decimals, value, {.rectLeft = r.x, .rectRight = r.x + r.width});
}

std::int64_t FixedPointFactor(const DecimalGlyphSettings* decimals) {
  if (!IsFixedPoint(decimals)) return 1;
  std::int64_t factor = 1;
  for (int i = std::min(decimals->numberOfDecimalPlaces, kMaxDecimalPlaces); i > 0; --i) {
    factor *= 10;
  }
  return factor;
}

float FixedPointToFloat(std::int64_t value, const DecimalGlyphSettings* decimals) {
  // Divided in double: a float holds every whole number only up to 2^24, so a large value must not
  // be narrowed first.
  return static_cast<float>(static_cast<double>(value) /
                            static_cast<double>(FixedPointFactor(decimals)));
}

std::optional<std::int32_t> FloatToFixedPoint(float number, const DecimalGlyphSettings* decimals) {
  // Scaled in single precision, as the numbers come: 0.7 × 10 must give 7, not 6.
  const float scaled = number * static_cast<float>(FixedPointFactor(decimals));
  // Must come before the cast below, since converting NaN to an integer is undefined.
  if (std::isnan(scaled)) return std::nullopt;
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  // A double holds both 32-bit limits exactly, so clamping first keeps the cast in range; 1e30
  // becomes 2147483647.
  return static_cast<std::int32_t>(
      std::clamp(std::trunc(static_cast<double>(scaled)), kLow, kHigh));
}

}  // namespace dobon::ui
