#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/color.h"
#include "engine/rect_transform.h"
#include "ui/number_sprite.h"

namespace dobon::ui {

// The settings every digit-sprite number shares (template data). Entries 0 to 9 of
// spr_numbers are the digits; the index fields name further entries for the other glyphs.
struct NumberGlyphSettings {
  enum ALIGNMENT : std::int32_t { LEFT = 0, CENTER = 1, RIGHT = 2 };

  int maxDigits = 1;   // at most this many integer digits (the lowest ones)
  float pitch = 0.0f;  // between the centres of neighbouring digits
  engine::Color color = engine::Color::White();
  ALIGNMENT alignment = CENTER;
  std::vector<NumberSprite> spr_numbers = std::vector<NumberSprite>(10);
  bool zeropad = false;  // exactly maxDigits integer digits, leading zeros
  // Group separator before every fourth, seventh, ... digit from the right.
  bool digitBreak = false;
  int indexOfBreak = 0;
  float pitchOfBreak = 0.0f;
  // 0 drawn as a single nil glyph.
  bool zeroIsNil = false;
  int indexOfNil = 0;
  bool plus = false;  // for values >= 0
  int indexOfPlus = 0;
  float pitchOfPlus = 0.0f;
  bool minus = false;  // for values < 0
  int indexOfMinus = 0;
  float pitchOfMinus = 0.0f;
  bool multiple = false;  // a multiplication sign instead of any sign
  int indexOfMultiple = 0;
  float pitchOfMultiple = 0.0f;
  bool unit = false;  // right of the digits
  int indexOfUnit = 0;
  float pitchOfUnit = 0.0f;
};

// Fixed-point mode: the value is the number times 10^numberOfDecimalPlaces, and the decimal
// digits are drawn at scaleOfDecimalPlaces on the bottom line of the others.
struct DecimalGlyphSettings {
  bool isFloat = false;
  int numberOfDecimalPlaces = 1;
  float scaleOfDecimalPlaces = 1.0f;
  int indexOfDot = 0;
  float pitchOfDot = 0.0f;
};

// How a renderer differs in taking the shared layout.
struct NumberLayoutRules {
  // The right edge from the object's origin (world sprites) rather than from its rectangle.
  bool edgeFromOrigin = false;
  float rectLeft = 0.0f;
  float rectRight = 0.0f;
  // Integer mode moves past the unit only when the unit glyph is in the table.
  bool unitShiftOnlyWhenInTable = false;
  // The sign glyph keeps its own pitch; without, it sits one pitch left of the last digit.
  bool signPitches = true;
};

// One glyph to draw: its entry in the sprite table (in range, sprite set), the local position
// of its pivot and its scale.
struct PlacedGlyph {
  int index = 0;
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
};

struct NumberLayout {
  std::vector<PlacedGlyph> glyphs;  // right to left
  float width = 0.0f;               // the drawn width
  float height = 0.0f;              // digit 0's height
};

// Lays a number out right to left. Nothing (width 0) with fewer than ten sprites. `decimals`
// is null for renderers without a fixed-point mode.
NumberLayout LayOutNumber(const NumberGlyphSettings& settings, const DecimalGlyphSettings* decimals,
                          std::int64_t value, const NumberLayoutRules& rules);

// The layout of a number on a canvas, against the edges of its rectangle; nothing without one.
NumberLayout LayOutInRect(const NumberGlyphSettings& settings, const DecimalGlyphSettings* decimals,
                          std::int64_t value, const engine::RectTransform* rect);

// 10^places in fixed-point mode (isFloat and places > 0), else 1. Places beyond what a 64-bit
// value can hold count as 18.
std::int64_t FixedPointFactor(const DecimalGlyphSettings* decimals);
// The stored value read as a number.
float FixedPointToFloat(std::int64_t value, const DecimalGlyphSettings* decimals);
// A number as the stored value: scaled, truncated toward zero and held to the 32-bit range;
// none for a value that is not a number.
std::optional<std::int32_t> FloatToFixedPoint(float number, const DecimalGlyphSettings* decimals);

}  // namespace dobon::ui
