#include "ui/text_lines.h"

namespace dobon::ui {
namespace {

std::size_t Length(unsigned char byte) {
  if (byte >= 0xF0) return 4;
  if (byte >= 0xE0) return 3;
  if (byte >= 0xC0) return 2;
  return 1;
}

float Advance(unsigned char byte, float fontSize) {
  return fontSize * (byte >= 0x80 ? 1.0f : 0.55f);
}

bool WordByte(unsigned char byte) {
  return byte > ' ' && byte < 0x80;
}

// Sets the text up to `offset` (all of it for npos), line by line, and gives the line at the
// offset.
int Set(std::string_view text, std::size_t offset, float width, float fontSize) {
  if (!(fontSize > 0.0f) || !(width > 0.0f)) return 0;
  int line = 0;
  float x = 0.0f;
  const std::size_t end = offset < text.size() ? offset + 1 : text.size();
  for (std::size_t at = 0; at < end;) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == '\n') {
      ++line;
      x = 0.0f;
      ++at;
      continue;
    }
    // A word of ASCII goes whole to the next line when it does not fit on this one.
    if (WordByte(byte) && (at == 0 || !WordByte(static_cast<unsigned char>(text[at - 1])))) {
      std::size_t stop = at;
      while (stop < text.size() && WordByte(static_cast<unsigned char>(text[stop]))) ++stop;
      const float word = static_cast<float>(stop - at) * Advance(byte, fontSize);
      if (x > 0.0f && x + word > width) {
        ++line;
        x = 0.0f;
      }
    }
    const float advance = Advance(byte, fontSize);
    // A character wider than the line still takes one line of its own.
    if (x > 0.0f && x + advance > width) {
      ++line;
      x = 0.0f;
    }
    x += advance;
    at += Length(byte);
  }
  return line;
}

}  // namespace

int EstimatedLineOf(std::string_view text, std::size_t offset, float width, float fontSize) {
  return Set(text, offset, width, fontSize);
}

int EstimatedLineCount(std::string_view text, float width, float fontSize) {
  return Set(text, std::string_view::npos, width, fontSize) + 1;
}

float EstimatedTextHeight(std::string_view text, float width, float fontSize) {
  return static_cast<float>(EstimatedLineCount(text, width, fontSize)) * fontSize * kLineSpacing;
}

}  // namespace dobon::ui
