#include "engine/web_image.h"

// clang-format off: libjpeg needs the standard types declared before its header.
#include <cstddef>
#include <cstdio>
// clang-format on
#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>

namespace dobon::engine {
namespace {

// The bytes come from the network. Only the two formats we use, and a size cap read from the
// header before anything is decoded. Pixels are stored as the rows arrive, so a tiny file that
// claims a huge picture fails on its missing data long before it could take the memory.
constexpr std::uint32_t kMaxSide = 8192;
// Working memory of the JPEG decoder beyond the rows (a progressive picture keeps every
// coefficient until its last scan).
constexpr long kMaxJpegWorkingMemory = 64L << 20;
// Every scan of a progressive picture is decoded again over the whole picture.
constexpr int kMaxJpegScans = 500;
// Ancillary chunks (text, colour profiles) are never used; they may not inflate without bound.
constexpr png_alloc_size_t kMaxPngChunk = 1 << 20;

bool IsPng(std::string_view bytes) {
  return bytes.size() >= 8 &&
         png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool IsJpeg(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 &&
         static_cast<unsigned char>(bytes[2]) == 0xFF;
}

bool SidesFit(std::uint32_t width, std::uint32_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

// Grows the picture by one row and answers where the row goes; null when memory runs out.
std::uint8_t* NextRow(WebImage& image, std::size_t stride) {
  try {
    image.rgba.resize(image.rgba.size() + stride);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return image.rgba.data() + image.rgba.size() - stride;
}

// ---- PNG

struct PngSource {
  const unsigned char* data;
  std::size_t size;
  std::size_t at;
};

void ReadPngBytes(png_structp png, png_bytep out, std::size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "truncated");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  PngReader() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png != nullptr) info = png_create_info_struct(png);
  }
  ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
};

// An interlaced picture fills every row in each of its passes, so its rows must all exist from
// the first pass on: it is read once through a single scratch row to prove that its data is all
// there, and only then for real.
enum class PngPass { kRowByRow, kProve, kWhole };
enum class PngOutcome { kDone, kFailed, kInterlaced };

PngOutcome ReadPng(std::string_view bytes, PngPass mode, WebImage& image) {
  PngReader reader;
  if (reader.info == nullptr) return PngOutcome::kFailed;
  png_structp png = reader.png;
  png_infop info = reader.info;
  PngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
  if (setjmp(png_jmpbuf(png))) return PngOutcome::kFailed;
  png_set_read_fn(png, &source, ReadPngBytes);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxPngChunk);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!SidesFit(width, height)) return PngOutcome::kFailed;
  const int colorType = png_get_color_type(png, info);
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
  png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != stride) return PngOutcome::kFailed;
  if (passes > 1 && mode == PngPass::kRowByRow) return PngOutcome::kInterlaced;

  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.clear();
  if (mode == PngPass::kRowByRow) {
    for (png_uint_32 y = 0; y < height; ++y) {
      std::uint8_t* row = NextRow(image, stride);
      if (row == nullptr) return PngOutcome::kFailed;
      png_read_row(png, row, nullptr);
    }
    return PngOutcome::kDone;
  }
  for (png_uint_32 y = 0; y < (mode == PngPass::kProve ? 1 : height); ++y) {
    if (NextRow(image, stride) == nullptr) return PngOutcome::kFailed;
  }
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      const std::size_t at = mode == PngPass::kProve ? 0 : y * stride;
      png_read_row(png, image.rgba.data() + at, nullptr);
    }
  }
  return PngOutcome::kDone;
}

std::optional<WebImage> DecodePng(std::string_view bytes) {
  WebImage image;
  PngOutcome outcome = ReadPng(bytes, PngPass::kRowByRow, image);
  if (outcome == PngOutcome::kInterlaced &&
      ReadPng(bytes, PngPass::kProve, image) == PngOutcome::kDone) {
    outcome = ReadPng(bytes, PngPass::kWhole, image);
  }
  if (outcome != PngOutcome::kDone) return std::nullopt;
  return image;
}

// ---- JPEG

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings are damaged or missing data, which the decoder would fill with grey; only bytes it
// skips between segments are harmless.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code != JWRN_EXTRANEOUS_DATA) OnJpegError(info);
}

void OnJpegProgress(j_common_ptr info) {
  if (info->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
    OnJpegError(info);
  }
}

struct JpegReader {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  volatile bool made = false;
  ~JpegReader() {
    if (made) jpeg_destroy_decompress(&info);
  }
};

bool ReadJpeg(std::string_view bytes, WebImage& image) {
  JpegReader reader;
  jpeg_decompress_struct& info = reader.info;
  info.err = jpeg_std_error(&reader.errors.manager);
  reader.errors.manager.error_exit = OnJpegError;
  reader.errors.manager.emit_message = OnJpegMessage;
  if (setjmp(reader.errors.jump)) return false;
  jpeg_create_decompress(&info);
  reader.made = true;
  info.mem->max_memory_to_use = kMaxJpegWorkingMemory;
  reader.progress.progress_monitor = OnJpegProgress;
  info.progress = &reader.progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  if (!SidesFit(info.image_width, info.image_height)) return false;
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  if (info.output_width != info.image_width || info.output_height != info.image_height ||
      info.output_components != 4) {
    return false;
  }
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = NextRow(image, stride);
    if (row == nullptr) return false;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
  }
  return true;
}

}  // namespace

std::optional<WebImage> DecodeWebImage(std::string_view bytes) {
  if (IsPng(bytes)) return DecodePng(bytes);
  if (IsJpeg(bytes)) {
    WebImage image;
    if (!ReadJpeg(bytes, image)) return std::nullopt;
    return image;
  }
  return std::nullopt;
}

}  // namespace dobon::engine
