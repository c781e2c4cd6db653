#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dobon::testing {

// A 2x1 RGBA PNG picture: an opaque red pixel, then a half-transparent blue one.
const std::string& TinyPng();

// An invented opaque RGBA PNG picture of the size for reference content (banners, card faces,
// icons): a diagonal blend between two colours that follow from `seed`, in a dark frame, with
// light stripes, so that pictures of different seeds look apart. Empty for a size outside
// 1..2048.
std::string InventedPng(int width, int height, std::uint32_t seed);
// A seed for InventedPng from a name, the same on every run.
std::uint32_t PictureSeed(std::string_view name);

// A silent mono 16-bit PCM wave file of `seconds` (whole frames at `frequency`).
std::string SilentWav(double seconds, int frequency = 8000);

// One file of a zip archive made for a test.
struct ZipFile {
  std::string path;
  std::string bytes;
  bool stored = false;  // kept uncompressed, so a test can find and damage its bytes
};

// A zip archive (deflated) holding the files, made with libzip; empty when libzip fails.
std::string MakeZip(const std::vector<ZipFile>& files);

// One asset of a test bundle: its manifest entry and its file's bytes.
struct BundleAsset {
  std::string name;
  std::string type;  // "sprite", "audio", "text", "data"
  std::string bytes;
  std::string file;  // the path in the archive; the name when empty
};

// The manifest text listing the assets.
std::string BundleManifest(const std::vector<BundleAsset>& assets);
// A bundle of the assets: their files and the manifest, plus any extra files.
std::string MakeBundle(const std::vector<BundleAsset>& assets,
                       const std::vector<ZipFile>& extraFiles = {});

}  // namespace dobon::testing
