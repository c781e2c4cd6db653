/*
 * Keeps the built-in assets in two process-wide maps, one by path and one by sprite name, both
 * filled through Keep. The two register calls check the path and the picture before storing, so a
 * refused asset leaves both maps as they were. Lookups start with the path and the type; on a
 * miss, FindSprite turns to the name map and Load makes a placeholder, which is not stored.
 */
#include "engine/builtin_resources.h"

#include <map>
#include <utility>

namespace dobon::engine {
namespace {

using AssetMap = std::map<std::string, AssetPtr, std::less<>>;

// Built on first use, so it is ready even when the first call comes during static initialisation.
AssetMap& Registry() {
  static AssetMap registry;
  return registry;
}

// Sprites by their name alone, for images that name a sprite without its folder.
AssetMap& SpritesByName() {
  static AssetMap sprites;
  return sprites;
}

void Keep(std::string_view path, AssetPtr asset) {
  // Copies the pointer before the next line moves it away. Sprites at a/icon and b/icon stay apart
  // by path, but the bare name icon leads to whichever was kept last.
  if (asset->Type() == AssetType::kSprite) SpritesByName()[AssetKey(asset->Name())] = asset;
  Registry()[AssetKey(path)] = std::move(asset);
}

// An asset's name is the last part of its path.
std::string NameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  // With no slash the whole path is the name; "a/b/icon" gives "icon".
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

AssetPtr Placeholder(std::string_view path, AssetType type) {
  std::optional<WebImage> picture;
  if (type == AssetType::kSprite) picture = WebImage{1, 1, {0, 0, 0, 0}};
  return std::make_shared<const Asset>(NameOf(path), type, std::string(), std::move(picture),
                                       nullptr, true);
}

}  // namespace

bool BuiltinResources::Register(std::string_view path, AssetType type, std::string bytes) {
  if (!IsSafeAssetPath(path)) return false;
  std::optional<WebImage> picture;
  if (type == AssetType::kSprite) {
    picture = DecodeWebImage(bytes);
    if (!picture) return false;
  }
  Keep(path,
       std::make_shared<const Asset>(NameOf(path), type, std::move(bytes), std::move(picture)));
  return true;
}

bool BuiltinResources::RegisterPicture(std::string_view path, WebImage picture) {
  // The cast makes the product a size_t one rather than an int one. At 4 bytes a pixel, a 2 by 3
  // picture must hold exactly 24 bytes.
  if (!IsSafeAssetPath(path) || picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
    return false;
  }
  Keep(path, std::make_shared<const Asset>(NameOf(path), AssetType::kSprite, std::string(),
                                           std::move(picture)));
  return true;
}

void BuiltinResources::Clear() {
  Registry().clear();
  SpritesByName().clear();
}

AssetPtr BuiltinResources::FindSprite(std::string_view pathOrName) {
  if (AssetPtr asset = Find(pathOrName, AssetType::kSprite)) return asset;
  const auto found = SpritesByName().find(AssetKey(pathOrName));
  return found == SpritesByName().end() ? nullptr : found->second;
}

AssetPtr BuiltinResources::Find(std::string_view path, AssetType type) {
  const auto found = Registry().find(AssetKey(path));
  if (found == Registry().end() || found->second->Type() != type) return nullptr;
  return found->second;
}

AssetPtr BuiltinResources::Load(std::string_view path, AssetType type) {
  if (AssetPtr asset = Find(path, type)) return asset;
  return Placeholder(path, type);
}

}  // namespace dobon::engine
