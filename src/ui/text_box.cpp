#include "ui/text_box.h"

#include <cstdint>

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace dobon::ui {
namespace {

// The code point starting at `at`, and where the next one starts. A broken sequence counts as
// one character of its lead byte.
char32_t Next(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (at + length > text.size()) {
    ++at;
    return lead;
  }
  char32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
  }
  at += length;
  return code;
}

// Latin letters, digits, signs and the half-width kana take half the font size.
bool HalfWidth(char32_t code) {
  return code < 0x1100 || (code >= 0xFF61 && code <= 0xFFDC);
}

}  // namespace

std::size_t VisibleCharacters(std::string_view text, const engine::Text& box) {
  const engine::RectTransform* rect = engine::RectTransform::Of(box.Owner());
  if (rect == nullptr) return 0;
  const engine::Rect area = rect->GetRect();
  const auto em = static_cast<float>(box.FontSize());
  const auto lines = static_cast<std::int64_t>(area.height / (em * kLineHeightPerEm));
  if (lines <= 0) return 0;
  std::size_t seen = 0;
  std::int64_t line = 1;
  float x = 0.0f;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = Next(text, at);
    if (code == U'\n') {
      if (++line > lines) return seen;
      x = 0.0f;
      ++seen;
      continue;
    }
    const float width = HalfWidth(code) ? em / 2.0f : em;
    if (x > 0.0f && x + width > area.width) {
      if (++line > lines) return seen;
      x = 0.0f;
    }
    x += width;
    ++seen;
  }
  return seen;
}

}  // namespace dobon::ui
