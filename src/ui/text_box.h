#pragma once

#include <cstddef>
#include <string_view>

#include "engine/text.h"

namespace dobon::ui {

// How many characters (code points) of `text` stay visible in the box of the text control
// `box`, laid out with its font size: a line breaks at a newline or where the next character
// would pass the box's width; a full-width character is as wide as the font size and any other
// half of it; a line is as high as the font size; the lines that fit the box's height are seen.
// A control without a rectangle shows nothing.
std::size_t VisibleCharacters(std::string_view text, const engine::Text& box);

}  // namespace dobon::ui
