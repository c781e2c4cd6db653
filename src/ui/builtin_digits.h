#pragma once

#include <cstdint>

#include "ui/number_layout.h"

namespace dobon::ui {

// The app's own digit set, for a number whose template gives no digit sprites or whose digit
// sprites are not loaded: white digits with a dark edge (tinted by the number's colour), a
// group separator, signs, a multiplication sign and a decimal point, drawn by code and
// registered among the built-in sprites on first use.
// The digits' height in pixels, as drawn.
constexpr float kBuiltinDigitPixels = 32.0f;

struct BuiltinNumber {
  NumberGlyphSettings glyphs;
  DecimalGlyphSettings decimals;
};

// Whether the settings' digits can be drawn: each of the ten names a sprite, and one at
// least is loaded.
bool HasDigitSprites(const NumberGlyphSettings& settings);

// The number's own settings on the built-in digit set, its digits `digitHeight` units tall,
// every digit of the value shown (unless zero-padded to its digit count).
BuiltinNumber WithBuiltinDigits(const NumberGlyphSettings& settings,
                                const DecimalGlyphSettings* decimals, float digitHeight);

// Registers the digit pictures, when they are not registered yet.
void RegisterBuiltinDigits();

}  // namespace dobon::ui
