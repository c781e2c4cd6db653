#include "engine/builtin_resources.h"

#include <map>
#include <utility>

#include "engine/loaded_sprites.h"

namespace dobon::engine {
namespace {

std::map<std::string, AssetPtr, std::less<>>& Registry() {
  static std::map<std::string, AssetPtr, std::less<>> registry;
  return registry;
}

// An asset's name is the last part of its path.
std::string NameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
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
  auto asset =
      std::make_shared<const Asset>(NameOf(path), type, std::move(bytes), std::move(picture));
  LoadedSprites::Add(asset);
  Registry()[AssetKey(path)] = std::move(asset);
  return true;
}

void BuiltinResources::Clear() {
  Registry().clear();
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
