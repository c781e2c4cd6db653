#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace dobon::ui {

// The interface texts' composite form: "{0}", "{1}", ... replaced by the values in order
// (every occurrence); a placeholder without a value stays as it is.
inline std::string FillText(std::string_view format, std::initializer_list<std::string> values) {
  std::string text(format);
  std::size_t index = 0;
  for (const std::string& value : values) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.replace(at, mark.size(), value);
      at += value.size();
    }
  }
  return text;
}

}  // namespace dobon::ui
