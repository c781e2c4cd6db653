// The asset version list as the server sends it and as the cache keeps it, and the bundle
// names in it: a list that reads is written and read back the same, and a name the checks
// accept can never leave the bundle folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/asset_bundle_hash_data.h"
#include "content/asset_bundle_utility.h"
#include "engine/asset_bundle.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace dobon;

bool ClimbsOut(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return true;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return false;
}

void CheckName(std::string_view name) {
  if (content::AssetBundleUtility::IsSafeBundleName(name)) FUZZ_CHECK(!ClimbsOut(name));
  if (content::AssetBundleUtility::IsSafeFileName(name)) {
    FUZZ_CHECK(!ClimbsOut(name) && name.find('/') == std::string_view::npos);
  }
  if (engine::IsSafeAssetName(name)) FUZZ_CHECK(name.find('/') == std::string_view::npos);
  if (engine::IsSafeAssetPath(name)) FUZZ_CHECK(!ClimbsOut(name));
  content::AssetBundleUtility::IsContentHash(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  CheckName(text);
  content::AssetBundleHashDataList list;
  if (!list.Parse(text)) return 0;
  const std::string written = list.ToJSONText();
  content::AssetBundleHashDataList again;
  FUZZ_CHECK(again.Parse(written));
  FUZZ_CHECK(again.ToJSONText() == written);
  for (const auto& [name, hash] : list.HashDictionary()) {
    CheckName(name);
    CheckName(hash);
  }
  return 0;
}
