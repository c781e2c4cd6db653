/*
 * Looks up interface texts by name in a table built at compile time from the same list that
 * declares the ConstLanguage members, so the two cannot drift apart.
 */
#include "app/const_language.h"

#include <algorithm>
#include <array>
#include <utility>

namespace dobon::app {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

#define DOBON_CONST_LANGUAGE_ROW(name, text) Entry{#name, ConstLanguage::name},
// The array's size is deduced from the rows, in list order.
constexpr std::array kEntries{DOBON_CONST_LANGUAGE_ENTRIES(DOBON_CONST_LANGUAGE_ROW)};
#undef DOBON_CONST_LANGUAGE_ROW

}  // namespace

std::optional<std::string_view> ConstLanguage::Find(std::string_view name) {
  // A linear, case-sensitive search on the exact name.
  auto it = std::find_if(kEntries.begin(), kEntries.end(),
                         [name](const Entry& e) { return e.first == name; });
  if (it == kEntries.end()) return std::nullopt;
  return it->second;
}

std::size_t ConstLanguage::Count() {
  return kEntries.size();
}

}  // namespace dobon::app
