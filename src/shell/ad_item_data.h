#pragma once

#include <cstdint>
#include <string>

namespace dobon::shell {

// A banner as the home page shows it and the menu root acts on it when tapped.
struct AdItemData {
  std::int32_t bannerType = 0;
  std::string webUrl;
  std::string title;
  std::string body;
  std::string imageUrl;
  std::string dispDt;
};

}  // namespace dobon::shell
