/*
 * Makes test content in memory: pictures through libpng, silent sound, zip archives through
 * libzip, and bundles that join a JSON manifest with its asset files. MakeBundle builds on
 * BundleManifest and MakeZip, and its result is the archive's bytes. The picture and archive
 * builders answer a library setup or write failure with an empty string instead of throwing.
 */
#include "testing/bundle_fixture.h"

#include <png.h>
#include <zip.h>

#include <algorithm>
#include <boost/json.hpp>
#include <cstdint>
#include <vector>

namespace dobon::testing {

const std::string& TinyPng() {
  // The length is passed because the data holds zero bytes, at which a plain C string would end.
  // The static is built on the first call, so the returned reference stays valid afterwards.
  static const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
      "\x00\x00\x00\x02\x00\x00\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f"
      "\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00"
      "\x42\x0d\x00\x0f\x7a\x03\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49"
      "\x45\x4e\x44\xae\x42\x60\x82",
      71);
  return png;
}

namespace {

// libpng hands back the pointer given to png_set_write_fn, here the output string.
void AppendPng(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), size);
}

// Must exist although it does nothing: given a null flush function, libpng may fall back to its
// own, which treats the pointer as a FILE.
void FlushPng(png_structp) {}

struct Rgb {
  int r, g, b;
};

// A saturated colour of the hue `turn` (0 to 1535).
Rgb Hue(std::uint32_t turn) {
  // The circle has six parts of 256 steps, and in each one channel moves while the others stay at
  // 0 or 255. Turn 300 is part 1, step 44, giving 211, 255, 0.
  const int h = static_cast<int>(turn % 1536), step = h % 256;
  switch (h / 256) {
    case 0:
      return {255, step, 0};
    case 1:
      return {255 - step, 255, 0};
    case 2:
      return {0, 255, step};
    case 3:
      return {0, 255 - step, 255};
    case 4:
      return {step, 0, 255};
    default:
      return {255, 0, 255 - step};
  }
}

}  // namespace

std::uint32_t PictureSeed(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would make
  // the seed differ between platforms. The product wraps at 32 bits by design of the hash.
  for (const char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  return hash;
}

std::string InventedPng(int width, int height, std::uint32_t seed) {
  // The upper bound also limits the pixel buffer to 16 MiB.
  if (width < 1 || height < 1 || width > 2048 || height > 2048) return {};
  // Remainder and quotient of the seed pick the two hues. The shift of 512 keeps small seeds from
  // getting one hue twice: seed 0 blends red into green.
  const Rgb from = Hue(seed), to = Hue(seed / 1536 + 512);
  // A 240x120 picture gets a frame of 5 and stripes of 20 pixels; the minimums keep both visible
  // on tiny icons and the stripe divisor above zero.
  const int frame = std::max(1, std::min(width, height) / 24);
  const int stripe = std::max(4, std::min(width, height) / 6);
  std::vector<png_byte> pixels(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Stays within 0 to 254, so both blend weights are never negative.
      const int along = (x * 255 / width + y * 255 / height) / 2;
      // Darkens the blend to at most 191, which leaves room for the stripes to stand out.
      Rgb c{(from.r * (255 - along) + to.r * along) / 255 * 3 / 4,
            (from.g * (255 - along) + to.g * along) / 255 * 3 / 4,
            (from.b * (255 - along) + to.b * along) / 255 * 3 / 4};
      // Lightens every fourth diagonal band: with stripe 20, x + y from 0 to 19, then 80 to 99.
      // The frame is applied afterwards and so covers the stripes.
      if (((x + y) / stripe) % 4 == 0) c = {(c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2};
      if (x < frame || y < frame || x >= width - frame || y >= height - frame) c = {32, 32, 40};
      png_byte* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<png_byte>(c.r);
      p[1] = static_cast<png_byte>(c.g);
      p[2] = static_cast<png_byte>(c.b);
      p[3] = 255;
    }
  }
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  // Created before setjmp, like the pixels and the output. An error in libpng jumps back there
  // without running destructors, so no object that needs one may be created between setjmp and the
  // last libpng call.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = &pixels[static_cast<std::size_t>(y) * width * 4];
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendPng, FlushPng);
  png_set_compression_level(png, 1);  // made at every server start: quick over small
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string SilentWav(double seconds, int frequency) {
  // Writes the low byte first, as RIFF requires: 8000 in four bytes is 40 1F 00 00 in hex.
  auto put = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const auto rate = static_cast<std::uint32_t>(frequency);
  // Cuts to whole frames before doubling, so the size stays even. Half a second at 8000 is 4000
  // frames, or 8000 bytes.
  const auto data = static_cast<std::uint32_t>(seconds * frequency) * 2;
  std::string wav = "RIFF";
  // The RIFF size leaves out its own eight-byte start: 36 more header bytes plus the samples.
  put(wav, 36 + data, 4);
  wav += "WAVEfmt ";
  put(wav, 16, 4);
  put(wav, 1, 2);  // integer PCM
  put(wav, 1, 2);  // mono
  put(wav, rate, 4);
  put(wav, rate * 2, 4);
  put(wav, 2, 2);
  put(wav, 16, 2);
  wav += "data";
  put(wav, data, 4);
  return wav + std::string(data, '\0');
}

std::string MakeZip(const std::vector<ZipFile>& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
  zip_error_fini(&error);
  if (archive == nullptr) {
    // The archive takes over the target only when opening succeeds, so until then it is freed
    // here.
    if (target != nullptr) zip_source_free(target);
    return {};
  }
  // Takes a second reference. Closing or discarding the archive drops its own, and the
  // zip_source_free at the end drops this one.
  zip_source_keep(target);  // read back after the archive is closed
  for (const ZipFile& file : files) {
    // The source borrows the bytes without copying them; libzip reads them in zip_close, so the
    // files must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    const zip_int64_t index =
        source != nullptr ? zip_file_add(archive, file.path.c_str(), source, 0) : -1;
    if (index < 0) {
      // zip_file_add owns the source only after success.
      if (source != nullptr) zip_source_free(source);
    } else if (file.stored) {
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
  }
  std::string bytes;
  if (zip_close(archive) != 0) {
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
  } else if (zip_source_open(target) == 0) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A stat field means something only when its bit in valid is set.
    if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0) {
      bytes.resize(stat.size);
      if (zip_source_read(target, bytes.data(), bytes.size()) !=
          static_cast<zip_int64_t>(bytes.size())) {
        bytes.clear();
      }
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  return bytes;
}

std::string BundleManifest(const std::vector<BundleAsset>& assets) {
  boost::json::array list;
  for (const BundleAsset& asset : assets) {
    list.push_back(boost::json::object{{"name", asset.name},
                                       {"type", asset.type},
                                       {"file", asset.file.empty() ? asset.name : asset.file}});
  }
  return boost::json::serialize(boost::json::object{{"assets", std::move(list)}});
}

std::string MakeBundle(const std::vector<BundleAsset>& assets,
                       const std::vector<ZipFile>& extraFiles) {
  std::vector<ZipFile> files{{"manifest.json", BundleManifest(assets)}};
  for (const BundleAsset& asset : assets) {
    // Uses the same fallback to the name as BundleManifest; if the two differed, the manifest
    // would point at a path the archive lacks.
    files.push_back({asset.file.empty() ? asset.name : asset.file, asset.bytes, false});
  }
  // Extra files go last. MakeZip adds without the overwrite flag, so libzip refuses a repeated
  // path and the earlier entry stays.
  files.insert(files.end(), extraFiles.begin(), extraFiles.end());
  return MakeZip(files);
}

}  // namespace dobon::testing
