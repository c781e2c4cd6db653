// The bundle reader: any bytes as a downloaded bundle, then every listed asset loaded. Property:
// only checked names are listed, each once, and a listed sprite that loads carries a picture.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "engine/asset_bundle.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dobon::engine;
  std::shared_ptr<AssetBundle> bundle =
      AssetBundle::LoadFromMemory(std::string(dobon::fuzz::AsText(data, size)));
  if (!bundle) return 0;
  std::set<std::string> keys;
  for (const std::string& name : bundle->GetAllAssetNames()) {
    FUZZ_CHECK(IsSafeAssetName(name));
    FUZZ_CHECK(keys.insert(AssetKey(name)).second);
    FUZZ_CHECK(bundle->Contains(name));
    if (AssetPtr asset = bundle->LoadAsset(name)) {
      FUZZ_CHECK(asset->Type() != AssetType::kSprite || asset->Picture() != nullptr);
      FUZZ_CHECK(bundle->LoadAsset(name) == asset);
    }
  }
  bundle->Unload(true);
  return 0;
}
