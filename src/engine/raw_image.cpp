/*
 * Switches an image between a texture it only names and a picture it keeps alive through held_. A
 * new picture becomes a sprite asset registered with LoadedSprites, while an equal one found there
 * under the same name is shared.
 */
#include "engine/raw_image.h"

#include <memory>
#include <utility>

#include "engine/loaded_sprites.h"

namespace dobon::engine {

void RawImage::SetTexture(std::string texture) {
  texture_ = std::move(texture);
  held_.reset();
}

void RawImage::SetPicture(std::string name, const WebImage& picture) {
  held_.reset();
  texture_ = std::move(name);
  if (texture_.empty() || picture.width <= 0 || picture.height <= 0) {
    texture_.clear();
    return;
  }
  // The renderer finds pictures by name among the loaded sprites, which hold them weakly.
  if (AssetPtr shown = LoadedSprites::Find(texture_)) {
    const WebImage* same = shown->Picture();
    // Sizes are compared first, so pixels are compared only between pictures of equal dimensions.
    if (same && same->width == picture.width && same->height == picture.height &&
        same->rgba == picture.rgba) {
      held_ = std::move(shown);
      return;
    }
  }
  held_ = std::make_shared<const Asset>(texture_, AssetType::kSprite, std::string(), picture);
  LoadedSprites::Add(held_);
}

}  // namespace dobon::engine
