#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dobon::engine {

// Reads the code point at `pos` and moves `pos` past it. An ill-formed sequence (overlong,
// surrogate, beyond U+10FFFF, cut short) moves past one byte and returns false.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& code_point);
void AppendUtf8(std::string& to, char32_t code_point);

// Length in UTF-16 code units, the length the phone's text counts (a code point beyond the
// basic plane counts two); ill-formed bytes count one each.
std::size_t Utf16Length(std::string_view text);
// The longest prefix of whole code points that fits `units` UTF-16 code units.
std::string_view TruncateUtf16(std::string_view text, std::size_t units);

}  // namespace dobon::engine
