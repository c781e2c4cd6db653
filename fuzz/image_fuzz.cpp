// Picture decoding, as news pictures and bundle sprites are decoded. Property: a picture that
// decodes is within the size cap and holds exactly its four bytes per pixel.
#include <cstddef>
#include <cstdint>

#include "engine/web_image.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<dobon::engine::WebImage> image =
      dobon::engine::DecodeWebImage(dobon::fuzz::AsText(data, size));
  if (!image) return 0;
  FUZZ_CHECK(image->width > 0 && image->width <= 8192);
  FUZZ_CHECK(image->height > 0 && image->height <= 8192);
  FUZZ_CHECK(image->rgba.size() ==
             static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4);
  return 0;
}
