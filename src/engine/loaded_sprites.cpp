#include "engine/loaded_sprites.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/builtin_resources.h"

namespace dobon::engine {
namespace {

// Every copy of a name that was loaded, oldest first: a bundle opened again makes a new copy,
// and when the newer copy is let go an older one that a screen still shows must answer.
using Copies = std::vector<std::weak_ptr<const Asset>>;

bool Gone(const std::weak_ptr<const Asset>& copy) {
  const AssetPtr sprite = copy.lock();
  return !sprite || sprite->IsUnloaded();
}

struct Registry {
  std::map<std::string, Copies, std::less<>> sprites;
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
  Copies& copies = r.sprites[AssetKey(sprite->Name())];
  std::erase_if(copies, [&](const std::weak_ptr<const Asset>& copy) {
    return Gone(copy) || copy.lock() == sprite;
  });
  copies.push_back(sprite);
  // Icons of long lists come and go; drop the dead entries now and then.
  if (r.sprites.size() >= r.prune_at) {
    std::erase_if(r.sprites,
                  [](const auto& entry) { return std::ranges::all_of(entry.second, Gone); });
    r.prune_at = r.sprites.size() * 2 + 64;
  }
}

AssetPtr LoadedSprites::Find(std::string_view name) {
  const Registry& r = Sprites();
  if (const auto found = r.sprites.find(AssetKey(name)); found != r.sprites.end()) {
    for (auto copy = found->second.rbegin(); copy != found->second.rend(); ++copy) {
      AssetPtr sprite = copy->lock();
      if (sprite && !sprite->IsUnloaded()) return sprite;
    }
  }
  return BuiltinResources::FindSprite(name);
}

void LoadedSprites::Clear() {
  Sprites().sprites.clear();
}

}  // namespace dobon::engine
