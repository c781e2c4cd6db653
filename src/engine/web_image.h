#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dobon::engine {

// A decoded picture: 8-bit RGBA, rows top to bottom.
struct WebImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Decodes PNG or JPEG bytes; none when they are not a picture of a supported kind or size.
std::optional<WebImage> DecodeWebImage(std::string_view bytes);

}  // namespace dobon::engine
