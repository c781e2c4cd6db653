/*
 * Collects the face sprites of a match's players. Init sends one request to IconManager for each
 * new key, the answer comes back through OnIconFace, and GetIconFace reads the same map, falling
 * back to the default sprite. The map entry and the loading count are both set before a request
 * goes out, so isReady stays false while an answer is outstanding.
 */
#include "content/ingame_assets.h"

#include <utility>

#include "content/icon_manager.h"
#include "engine/builtin_resources.h"
#include "engine/weak_ref.h"
#include "match/game.h"

namespace dobon::content {
namespace {

engine::WeakRef<IngameAssets>& Current() {
  static engine::WeakRef<IngameAssets> current;
  return current;
}

}  // namespace

IngameAssets* IngameAssets::Instance() {
  return Current().Get();
}

void IngameAssets::Awake() {
  Current() = this;
  if (!spriteIconFaceDefault) {
    spriteIconFaceDefault =
        engine::BuiltinResources::Load(kDefaultFacePath, engine::AssetType::kSprite);
  }
}

void IngameAssets::Init() {
  Init(match::Game::Instance());
}

void IngameAssets::Init(const match::Game& game) {
  for (const match::Player& player : game.players) {
    if (player.iconId == 0) continue;
    const std::int64_t key = FaceKey(player.iconId, player.iconLv);
    if (spriteIconFaces.contains(key)) continue;
    // The empty entry marks the key as asked for: after icon 10 at level 2, icon 11 at level 1
    // also gives 12 and is skipped.
    spriteIconFaces.emplace(key, nullptr);
    ++loading;
    const IconManager* icons = IconManager::Instance();
    if (!icons) {
      // Answered here to lower the count again; otherwise isReady would stay false.
      OnIconFace(key, nullptr);
      continue;
    }
    // The scene may be gone by the time a bundle icon arrives.
    engine::WeakRef<IngameAssets> self(this);
    icons->GetPlayerIcon(player.iconId, [self, key](engine::AssetPtr sprite) {
      if (IngameAssets* alive = self.Get()) alive->OnIconFace(key, std::move(sprite));
    });
  }
}

void IngameAssets::OnIconFace(std::int64_t key, engine::AssetPtr sprite) {
  --loading;
  spriteIconFaces[key] = std::move(sprite);
}

engine::AssetPtr IngameAssets::GetIconFace(std::int32_t iconId, std::int32_t iconLv) const {
  const auto found = spriteIconFaces.find(FaceKey(iconId, iconLv));
  return found != spriteIconFaces.end() && found->second ? found->second : spriteIconFaceDefault;
}

}  // namespace dobon::content
