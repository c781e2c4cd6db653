/*
 * Turns icon ids into bundle and sprite names and passes the request to ImageLoder, which answers
 * through the callback. The flag for accepted downloads is read on each request and picks the real
 * icon or a built-in dummy. Item icons bypass both and are returned directly.
 */
#include "content/icon_manager.h"

#include "app/game_data.h"
#include "content/asset_names.h"
#include "engine/builtin_resources.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace dobon::content {
namespace {

bool DownloadsAccepted() {
  return app::GameData::Instance().enableDownloadBundle;
}

}  // namespace

void IconManager::Awake() {
  engine::DontDestroyOnLoad(&Owner());
}

void IconManager::LoadBundleIcon(const std::string& bundleName, const std::string& assetName,
                                 const char* dummy, const OnLoadSprite& onLoadSprite) {
  // Without a loader the callback still runs, with no sprite, so a waiting caller gets its answer.
  ImageLoder* images = ImageLoder::Instance();
  if (!images) {
    if (onLoadSprite) onLoadSprite(nullptr);
  } else if (DownloadsAccepted()) {
    images->LoadSprite(bundleName, assetName, onLoadSprite, false);
  } else {
    images->LoadLocalSprite(kDummyFolder, dummy, onLoadSprite, true);
  }
}

void IconManager::GetPlayerIcon(std::int32_t iconId, const OnLoadSprite& onLoadSprite) const {
  LoadBundleIcon("iconFace" + PaddedDecimal(iconId / 10000, 4), "icon_" + PaddedDecimal(iconId, 8),
                 kIconDummy, onLoadSprite);
}

void IconManager::GetShutampIcon(std::int32_t shutampId, const OnLoadSprite& onLoadSprite) const {
  LoadBundleIcon("iconShutamp", "icon_shutamp_" + PaddedDecimal(shutampId, 8), kShutampDummy,
                 onLoadSprite);
}

void IconManager::GetSupportGoodsIcon(std::int32_t goodsId,
                                      const OnLoadSprite& onLoadSprite) const {
  // Ten ids share a bundle: goods 123 is sprite 00123 in iconGoods0012.
  LoadBundleIcon("iconGoods" + PaddedDecimal(goodsId / 10, 4), PaddedDecimal(goodsId, 5),
                 kIconDummy, onLoadSprite);
}

void IconManager::GetCyalumeIcon(std::int32_t cyalumeId, const OnLoadSprite& onLoadSprite) const {
  ImageLoder* images = ImageLoder::Instance();
  if (!images) {
    if (onLoadSprite) onLoadSprite(nullptr);
  } else if (DownloadsAccepted()) {
    // Built in either way; the flag only decides between the real picture and the dummy. Id 3 asks
    // for cyalume_03.
    images->LoadLocalSprite(kCyalumeFolder, "cyalume_" + PaddedDecimal(cyalumeId, 2), onLoadSprite,
                            true);
  } else {
    images->LoadLocalSprite(kDummyFolder, kShutampDummy, onLoadSprite, true);
  }
}

engine::AssetPtr IconManager::GetItemIcon(std::int32_t itemType, std::int32_t /*id*/,
                                          std::int32_t /*size*/, bool off) const {
  std::string path = std::string(kItemIconFolder) + "/";
  // Tested before `off`, so the mystery icon looks the same in both states.
  if (itemType == mystery) {
    path += "icon_mystery_01";
  } else if (off) {
    path += "_off";
  }
  return engine::BuiltinResources::Load(path, engine::AssetType::kSprite);
}

}  // namespace dobon::content
