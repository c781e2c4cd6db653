#include "content/asset_names.h"

namespace dobon::content {

std::string PaddedDecimal(std::int64_t value, int digits) {
  // The magnitude as unsigned, so that the smallest number has one too.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string number = std::to_string(magnitude);
  if (digits > 0 && number.size() < static_cast<std::size_t>(digits)) {
    number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
  }
  return value < 0 ? "-" + number : number;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace dobon::content
