#pragma once

#include <concepts>
#include <ranges>
#include <string>

namespace dobon::api {

template <class R>
concept IdRange = std::ranges::input_range<R> && std::integral<std::ranges::range_value_t<R>>;

// Ids in decimal joined by "|", in the given order; empty text for none. The form of the id
// lists some commands send as one string (mission rewards, message words).
template <IdRange Ids>
std::string JoinIds(const Ids& ids) {
  std::string text;
  bool first = true;
  for (const auto id : ids) {
    if (!first) text += '|';
    text += std::to_string(id);
    first = false;
  }
  return text;
}

}  // namespace dobon::api
