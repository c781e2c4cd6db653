#pragma once

#include <cstddef>
#include <string_view>

namespace dobon::ui {

// Where the lines of a text fall before any renderer lays it out (headless runs have none):
// a full-width (non-ASCII) character as wide as the font size, any other 0.55 of it, lines
// broken at a hard newline or where the next character would pass the width, 1.45 sizes
// apart. Close to what the renderer draws with the app's font, enough for sizing a scrolled
// text and finding the line a tap fell on. Tags are counted as characters: pass plain text.
inline constexpr float kLineSpacing = 1.45f;

// The line (0 at the top) on which the character at byte `offset` lies.
int EstimatedLineOf(std::string_view text, std::size_t offset, float width, float fontSize);
// The number of lines, at least one.
int EstimatedLineCount(std::string_view text, float width, float fontSize);
// Their height in the text's units.
float EstimatedTextHeight(std::string_view text, float width, float fontSize);

}  // namespace dobon::ui
