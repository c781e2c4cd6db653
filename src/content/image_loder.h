#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_bundle.h"
#include "engine/singleton.h"

namespace dobon::content {

// Loads sprites by folder (or bundle) and name, from the app's built-in resources or from an
// asset bundle, with an optional cache by sprite name. A sprite is the engine's sprite asset
// (AssetType::kSprite, its picture decoded); the screen that asked puts it on its image.
//
// The cache is a list searched by name, the sprite's name with "(Clone)" removed; the folder
// or bundle is not part of the key, so of two sprites of one name the first cached serves
// both. It is emptied at each title update.
//
// A long-lived scene object: the first copy becomes Instance() when it wakes and is kept
// across scene loads; a later copy destroys itself. Main thread only.
class ImageLoder : public engine::Singleton<ImageLoder> {
 public:
  // A sprite, or none.
  using OnLoadSprite = std::function<void(engine::AssetPtr)>;

  // A cached sprite of that name at once; else the built-in sprite at folder/name at once,
  // cached when it is there and `cache` is set. A built-in sprite the app does not ship is
  // looked for in the bundle named as the folder (lower-cased) when the asset version list
  // has one and downloads were accepted, answered when it comes and cached like a bundle's;
  // else, or when that bundle lacks it, it is answered with the built-in placeholder, which
  // is never cached.
  void LoadLocalSprite(const std::string& folder, const std::string& name,
                       const OnLoadSprite& onLoadSprite, bool cache);
  // A cached sprite of that name at once; else the sprite from the bundle (its name
  // lower-cased) through the bundle loader, cached when it came and `cache` is set. None when
  // the bundle or the sprite cannot be had or downloads were declined.
  void LoadSprite(const std::string& bundleName, const std::string& assetName,
                  const OnLoadSprite& onLoadSprite, bool cache);
  // Empties the cache.
  void UnloadChache();
  // True, after handing it to the callback (when there is one), when a sprite of that name is
  // cached.
  bool FindCache(std::string_view name, const OnLoadSprite& onLoadSprite) const;

  // The two halves of the loads above, without the cache test.
  void LoadSpriteFromResources(const std::string& folder, const std::string& name,
                               const OnLoadSprite& onLoadSprite, bool cache);
  void LoadSpriteFromBundle(const std::string& bundleName, const std::string& assetName,
                            const OnLoadSprite& onLoadSprite, bool cache);

  const std::vector<engine::AssetPtr>& cacheList() const { return cacheList_; }

 protected:
  void Awake() override;

 private:
  engine::AssetPtr Cached(std::string_view name) const;
  // The content carries a bundle of that built-in folder's pictures.
  static bool HasFolderBundle(const std::string& folder);
  void AddCache(engine::AssetPtr sprite);

  std::vector<engine::AssetPtr> cacheList_;
};

}  // namespace dobon::content
