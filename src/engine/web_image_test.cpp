/*
 * Checks the picture decoder against images that the tests encode themselves with libpng and
 * libjpeg. The helpers build pixel data and whole files in memory, so the expected pixels are
 * known without stored samples. Two tests compare decoded RGBA output with that input, exactly for
 * PNG and within a tolerance for JPEG. The last one feeds cut, altered and oversized input and
 * expects no picture.
 */
#include "engine/web_image.h"

// clang-format off: libjpeg needs the standard types declared before its header.
#include <cstddef>
#include <cstdio>
// clang-format on
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/bundle_fixture.h"

namespace dobon::engine {
namespace {

// Samples step by 37 modulo 256 (0, 37, 74, ... 222, 3), so neighbours differ and a swapped
// channel or shifted row shows up. 37 is odd, so no value repeats within 256 samples.
std::vector<std::uint8_t> Gradient(int width, int height, int channels) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 37);
  return pixels;
}

// The pointer libpng hands back is the output string that EncodePng registers.
void AppendPng(png_structp png, png_bytep data, std::size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), size);
}

std::string EncodePng(int width, int height, int colorType, bool interlaced,
                      const std::vector<std::uint8_t>& pixels) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng's default error handler jumps back here. A failure means the test input itself could
  // not be made, so there is nothing to go on with.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &out, AppendPng, nullptr);
  png_set_IHDR(png, info, width, height, 8, colorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Derived from the buffer, so it fits any channel count: 45 bytes over 3 rows give 15 per row.
  // The rows must be packed without padding.
  const std::size_t stride = pixels.size() / static_cast<std::size_t>(height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * stride));
  }
  // Given all the rows at once, libpng runs the interlace passes itself.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string EncodeJpeg(int width, int height, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and may replace it as it grows, so the pointer and size are final
  // only after jpeg_finish_compress, and the caller frees the memory.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  // Must follow jpeg_set_defaults, which clears any scan script, and come before compression
  // starts.
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // One flat colour for every row, so lossy compression barely changes it and the decoded value
  // can be predicted.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3, 200);
  while (info.next_scanline < info.image_height) {
    JSAMPROW at = row.data();
    jpeg_write_scanlines(&info, &at, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return out;
}

// A PNG signature and header chunk alone, claiming the given size.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  // The chunk type is part of the checksum but the length is not, so the length is added later. A
  // correct checksum makes sure a refusal is not caused by a broken header.
  std::string chunk = "IHDR";
  for (std::uint32_t v : {width, height}) {
    // Most significant byte first: 8193 is written as 00 00 20 01.
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<char>(v >> shift));
  }
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  chunk += std::string("\x08\x06\x00\x00\x00", 5);
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size())));
  std::string out("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
  out += chunk;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(crc >> shift));
  return out;
}

TEST(WebImage, DecodesEveryPngKindToRgba) {
  const std::vector<std::uint8_t> rgb = Gradient(5, 3, 3);
  const std::vector<std::uint8_t> grey = Gradient(5, 3, 1);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"rgb", EncodePng(5, 3, PNG_COLOR_TYPE_RGB, false, rgb)},
      {"rgb interlaced", EncodePng(5, 3, PNG_COLOR_TYPE_RGB, true, rgb)},
      {"grey", EncodePng(5, 3, PNG_COLOR_TYPE_GRAY, false, grey)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<WebImage> image = DecodeWebImage(c.bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    ASSERT_EQ(image->rgba.size(), 5u * 3 * 4);
    const bool isGrey = std::string_view(c.name) == "grey";
    for (std::size_t p = 0; p < 15; ++p) {
      for (std::size_t k = 0; k < 3; ++k) {
        // Grey is repeated into all three colour channels, while RGB pixel 4 is compared with
        // samples 12 to 14.
        ASSERT_EQ(image->rgba[p * 4 + k], isGrey ? grey[p] : rgb[p * 3 + k]) << p;
      }
      ASSERT_EQ(image->rgba[p * 4 + 3], 255) << p;
    }
  }
  const std::optional<WebImage> tiny = DecodeWebImage(testing::TinyPng());
  ASSERT_TRUE(tiny);
  // The alpha of 128 must survive: opaque alpha is only added to pictures that have no
  // transparency.
  EXPECT_EQ(tiny->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST(WebImage, DecodesBaselineAndProgressiveJpeg) {
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive);
    // Neither 17 nor 9 is a multiple of 8, so the partly filled blocks at the right and bottom
    // edges are covered too.
    const std::optional<WebImage> image = DecodeWebImage(EncodeJpeg(17, 9, progressive));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 17);
    EXPECT_EQ(image->height, 9);
    ASSERT_EQ(image->rgba.size(), 17u * 9 * 4);
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
      ASSERT_NEAR(image->rgba[i], 200, 3);
      ASSERT_EQ(image->rgba[i + 3], 255);
    }
  }
}

TEST(WebImage, RefusesDamagedTruncatedAndOversizedPictures) {
  const std::string png = EncodePng(40, 30, PNG_COLOR_TYPE_RGB, false, Gradient(40, 30, 3));
  const std::string interlaced = EncodePng(40, 30, PNG_COLOR_TYPE_RGB, true, Gradient(40, 30, 3));
  const std::string jpeg = EncodeJpeg(64, 64, false);
  const std::string progressive = EncodeJpeg(64, 64, true);
  // A JPEG whose Huffman table counts add up to far more than a table holds.
  const std::string overfullHuffman("\xff\xd8\xff\xc4\xff\xd9\x00\x05\xff", 9);
  // The frame header holds the height, then the width.
  std::string wideJpeg = jpeg;
  const std::size_t sof = wideJpeg.find("\xff\xc0");
  ASSERT_NE(sof, std::string::npos);
  // Marker, segment length and precision take five bytes and the height two, so the width sits at
  // offsets 7 and 8, high byte first. 0x2040 is 8256, above the limit of 8192.
  wideJpeg[sof + 7] = static_cast<char>(0x20);  // width 8192 + 64
  wideJpeg[sof + 8] = static_cast<char>(0x40);
  // A side of 8193 is one over the limit. 8192 by 8192 just meets it and would take 256 MiB as
  // RGBA.
  const std::string cases[] = {
      "",
      "not a picture",
      overfullHuffman,
      png.substr(0, png.size() / 2),
      interlaced.substr(0, interlaced.size() / 2),
      jpeg.substr(0, jpeg.size() / 2),
      progressive.substr(0, progressive.size() / 2),
      wideJpeg,
      PngHeaderOnly(8193, 1),
      PngHeaderOnly(1, 8193),
      // Within the cap, but no data behind the claim: refused without storing the picture.
      PngHeaderOnly(8192, 8192),
      std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14),
  };
  // The index in the message identifies the case, and the loop goes on after a failure.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(DecodeWebImage(cases[i])) << i;
  }
}

}  // namespace
}  // namespace dobon::engine
