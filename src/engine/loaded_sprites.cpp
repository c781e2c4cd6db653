#include "engine/loaded_sprites.h"

#include <map>
#include <memory>
#include <string>

#include "engine/builtin_resources.h"

namespace dobon::engine {
namespace {

struct Registry {
  std::map<std::string, std::weak_ptr<const Asset>, std::less<>> sprites;
  std::size_t prune_at = 64;
};

Registry& Sprites() {
  static Registry registry;
  return registry;
}

}  // namespace

void LoadedSprites::Add(const AssetPtr& sprite) {
  if (!sprite || sprite->Type() != AssetType::kSprite || !sprite->Picture() ||
      sprite->IsPlaceholder()) {
    return;
  }
  Registry& r = Sprites();
  r.sprites.insert_or_assign(AssetKey(sprite->Name()), sprite);
  // Icons of long lists come and go; drop the dead entries now and then.
  if (r.sprites.size() >= r.prune_at) {
    std::erase_if(r.sprites, [](const auto& entry) { return entry.second.expired(); });
    r.prune_at = r.sprites.size() * 2 + 64;
  }
}

AssetPtr LoadedSprites::Find(std::string_view name) {
  const Registry& r = Sprites();
  if (const auto found = r.sprites.find(AssetKey(name)); found != r.sprites.end()) {
    AssetPtr sprite = found->second.lock();
    if (sprite && !sprite->IsUnloaded()) return sprite;
  }
  return BuiltinResources::FindSprite(name);
}

void LoadedSprites::Clear() {
  Sprites().sprites.clear();
}

}  // namespace dobon::engine
