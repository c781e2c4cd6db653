#pragma once

#include <cstddef>
#include <string_view>

#include "engine/text.h"

namespace dobon::ui {

// The step from one line of drawn text to the next, per pixel of font size: the app's Japanese
// face sets its lines about 1.45 font sizes apart, so a box as high as two font sizes holds one.
inline constexpr float kLineHeightPerEm = 1.45f;

// How many characters (code points) of `text` stay visible in the box of the text control
// `box`, laid out with its font size: a line breaks at a newline or where the next character
// would pass the box's width; a full-width character is as wide as the font size and any other
// half of it; a line is as high as the drawn text's line step (kLineHeightPerEm times the font
// size); the lines that fit the box's height are seen. A control without a rectangle shows
// nothing.
std::size_t VisibleCharacters(std::string_view text, const engine::Text& box);

}  // namespace dobon::ui
