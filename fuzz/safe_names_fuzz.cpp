// The name and path checks that stand between outside text (bundle manifests, version lists,
// server answers) and the data folder: whatever they let through stays inside the folder it
// is joined to, and names no other.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "content/asset_bundle_utility.h"
#include "engine/asset_bundle.h"
#include "fuzz/fuzz_input.h"

namespace {

// Joined below a folder, the text names something inside it, never the folder itself.
bool StaysInside(std::string_view relative) {
  if (relative.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path root("/data/assets");
  const std::filesystem::path joined = (root / std::string(relative)).lexically_normal();
  const std::filesystem::path inside = joined.lexically_relative(root);
  return !inside.empty() && inside != "." && *inside.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dobon::content::AssetBundleUtility;
  dobon::fuzz::FuzzInput in(data, size);
  const std::uint8_t which = in.Byte();
  const std::string_view text = in.Rest();
  switch (which % 4) {
    case 0:
      if (dobon::engine::IsSafeAssetName(text)) {
        FUZZ_CHECK(text.find('/') == std::string_view::npos && StaysInside(text));
      }
      break;
    case 1:
      if (dobon::engine::IsSafeAssetPath(text)) FUZZ_CHECK(StaysInside(text));
      break;
    case 2:
      if (AssetBundleUtility::IsSafeFileName(text)) {
        FUZZ_CHECK(text.find('/') == std::string_view::npos && text.front() != '.' &&
                   StaysInside(text));
      }
      break;
    default:
      if (AssetBundleUtility::IsSafeBundleName(text)) FUZZ_CHECK(StaysInside(text));
      break;
  }
  return 0;
}
