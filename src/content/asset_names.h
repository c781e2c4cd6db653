#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dobon::content {

// A number in decimal, zero-padded to at least `digits` digits, a negative one with "-" before
// its padded digits: the way bundle and asset names number their contents (PaddedDecimal(7, 5)
// is "00007").
std::string PaddedDecimal(std::int64_t value, int digits);

// ASCII letters in lower case, every other byte as it is: bundle names are lower case.
std::string LowerAscii(std::string_view text);

}  // namespace dobon::content
