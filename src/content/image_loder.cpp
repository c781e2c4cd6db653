#include "content/image_loder.h"

#include <utility>

#include "app/game_data.h"
#include "content/asset_bundle_utility.h"
#include "content/asset_names.h"
#include "content/bundle_manager.h"
#include "engine/builtin_resources.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"

namespace dobon::content {
namespace {

// A copy made from a template carries this in its name; the cache looks past it.
constexpr std::string_view kCloneSuffix = "(Clone)";

std::string WithoutClone(std::string_view name) {
  std::string out;
  for (std::size_t at; (at = name.find(kCloneSuffix)) != std::string_view::npos;) {
    out += name.substr(0, at);
    name.remove_prefix(at + kCloneSuffix.size());
  }
  out += name;
  return out;
}

}  // namespace

void ImageLoder::Awake() {
  engine::DontDestroyOnLoad(&Owner());
  cacheList_.clear();
}

void ImageLoder::UnloadChache() {
  cacheList_ = {};
}

engine::AssetPtr ImageLoder::Cached(std::string_view name) const {
  for (const engine::AssetPtr& sprite : cacheList_) {
    if (WithoutClone(sprite->Name()) == name) return sprite;
  }
  return nullptr;
}

bool ImageLoder::FindCache(std::string_view name, const OnLoadSprite& onLoadSprite) const {
  engine::AssetPtr sprite = Cached(name);
  if (!sprite) return false;
  if (onLoadSprite) onLoadSprite(std::move(sprite));
  return true;
}

void ImageLoder::AddCache(engine::AssetPtr sprite) {
  // The first of a name is the one found; a second copy would only take room.
  if (sprite && !Cached(WithoutClone(sprite->Name()))) cacheList_.push_back(std::move(sprite));
}

void ImageLoder::LoadLocalSprite(const std::string& folder, const std::string& name,
                                 const OnLoadSprite& onLoadSprite, bool cache) {
  if (FindCache(name, onLoadSprite)) return;
  LoadSpriteFromResources(folder, name, onLoadSprite, cache);
}

void ImageLoder::LoadSprite(const std::string& bundleName, const std::string& assetName,
                            const OnLoadSprite& onLoadSprite, bool cache) {
  if (FindCache(assetName, onLoadSprite)) return;
  LoadSpriteFromBundle(bundleName, assetName, onLoadSprite, cache);
}

void ImageLoder::LoadSpriteFromResources(const std::string& folder, const std::string& name,
                                         const OnLoadSprite& onLoadSprite, bool cache) {
  engine::AssetPtr sprite =
      engine::BuiltinResources::Load(folder + "/" + name, engine::AssetType::kSprite);
  if (sprite->IsPlaceholder() && HasFolderBundle(folder)) {
    // The app draws no picture of its own here; the content's bundle of that folder carries
    // it. The placeholder still answers when the bundle does not have it.
    LoadSpriteFromBundle(
        folder, name,
        [placeholder = std::move(sprite), onLoadSprite](engine::AssetPtr found) {
          if (onLoadSprite) onLoadSprite(found ? std::move(found) : placeholder);
        },
        cache);
    return;
  }
  if (cache && !sprite->IsPlaceholder()) AddCache(sprite);
  if (onLoadSprite) onLoadSprite(std::move(sprite));
}

bool ImageLoder::HasFolderBundle(const std::string& folder) {
  // Only a bundle the version list names, so that the other built-in looks answer at once.
  const auto& listed = AssetBundleUtility::dicBundlHash();
  return app::GameData::Instance().enableDownloadBundle && BundleManager::Instance() && listed &&
         listed->contains(LowerAscii(folder));
}

void ImageLoder::LoadSpriteFromBundle(const std::string& bundleName, const std::string& assetName,
                                      const OnLoadSprite& onLoadSprite, bool cache) {
  BundleManager* loader = BundleManager::Instance();
  if (!loader) {
    if (onLoadSprite) onLoadSprite(nullptr);
    return;
  }
  // The cache is this loader's: an answer after it is gone still reaches the caller.
  engine::WeakRef<ImageLoder> self(this);
  loader->LoadAsset<engine::AssetType::kSprite>(
      LowerAscii(bundleName), assetName, [self, onLoadSprite, cache](engine::AssetPtr sprite) {
        if (ImageLoder* alive = self.Get(); alive && sprite && cache) alive->AddCache(sprite);
        if (onLoadSprite) onLoadSprite(std::move(sprite));
      });
}

}  // namespace dobon::content
