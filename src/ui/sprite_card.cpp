/*
 * Passes the loaded picture to the scene renderer by sprite name, skipping a renderer that no
 * longer exists.
 */
#include "ui/sprite_card.h"

namespace dobon::ui {

void Sprite_Card::LoadCardImage(const std::string& folder, const std::string& file) {
  LoadBundleOrPlaceholder(folder, file, [this](const engine::AssetPtr& sprite) {
    if (engine::SpriteRenderer* renderer = imgCard.Get()) renderer->SetSprite(sprite->Name());
  });
}

}  // namespace dobon::ui
