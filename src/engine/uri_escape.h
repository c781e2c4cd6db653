#pragma once

#include <string>
#include <string_view>

namespace dobon::engine {

// Percent-encodes every byte outside the URI unreserved set (letters, digits, "-", "_", ".",
// "~"), so that any text can travel as one query value of an address.
std::string EscapeUriData(std::string_view text);

}  // namespace dobon::engine
