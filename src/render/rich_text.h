#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"

namespace dobon::render {

// One piece of a text with one look.
struct TextSpan {
  std::string text;
  engine::Color color;
  float pixelSize = 14.0f;
  bool bold = false;
  bool italic = false;
  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// Cuts a text into spans by its rich-text tags: "<color=#rgb>", "#rrggbb", "#rrggbbaa" or a
// colour name, "<size=N>" (in the text's own units, scaled by `scale` as the text is),
// "<b>", "<i>", each closed by its "</...>" tag. A tag that is not one of these, or a
// closing tag with nothing open, stays in the text as it stands. Without `rich`, the whole
// text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, engine::Color color, float pixelSize,
                                    float scale, bool rich);

// "#rgb", "#rrggbb", "#rrggbbaa" or one of the usual colour names.
bool ParseColor(std::string_view text, engine::Color& out);

}  // namespace dobon::render
