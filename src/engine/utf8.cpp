/*
 * Converts between UTF-8 bytes and code points, and measures text in UTF-16 units by walking it
 * with DecodeUtf8. Since decoding advances even on bad bytes, those walks always end.
 */
#include "engine/utf8.h"

namespace dobon::engine {

// The lead byte is read unchecked, so pos must be below text.size().
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    code_point = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    // min is the smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    length = 2, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, min = 0x10000;
  }
  // A stray continuation byte leaves length at 0. The size check comes first so the loop stays
  // inside the text.
  bool ok = length != 0 && pos + length <= text.size();
  for (std::size_t i = 1; ok && i < length; ++i) {
    ok = (byte(pos + i) & 0xC0) == 0x80;
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  ok = ok && c >= min && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  if (!ok) {
    ++pos;
    return false;
  }
  code_point = c;
  pos += length;
  return true;
}

void AppendUtf8(std::string& to, char32_t c) {
  const auto put = [&](unsigned v) { to.push_back(static_cast<char>(v)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC.
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    units += DecodeUtf8(text, pos, c) && c >= 0x10000 ? 2 : 1;
  }
  return units;
}

std::string_view TruncateUtf16(std::string_view text, std::size_t units) {
  std::size_t used = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    char32_t c = 0;
    const std::size_t n = DecodeUtf8(text, next, c) && c >= 0x10000 ? 2 : 1;
    // For "a" followed by U+1F600 and a limit of 2, the second step needs 1 + 2 units, so just "a"
    // is kept.
    if (used + n > units) break;
    used += n;
    pos = next;
  }
  return text.substr(0, pos);
}

}  // namespace dobon::engine
