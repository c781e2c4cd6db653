#pragma once

#include <string>

#include "engine/asset_bundle.h"
#include "engine/graphic.h"

namespace dobon::engine {

// A picture from a sprite, named as the asset loaders name it; empty for none. The fill
// amount is the drawn part of a filling gauge, from 0 to 1.
class Image : public Graphic {
 public:
  const std::string& Sprite() const { return sprite_; }
  // Names a sprite that lives elsewhere; lets go of a held one.
  void SetSprite(std::string sprite) {
    sprite_ = std::move(sprite);
    held_.reset();
  }
  // Shows a loaded sprite and holds it while it is shown: the loaded sprites are found by
  // name only while something holds them, and a loader's answer is held by nobody else.
  void SetSprite(AssetPtr sprite);
  float FillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]; not finite counts as 0

 private:
  std::string sprite_;
  AssetPtr held_;
  float fill_amount_ = 1.0f;
};

}  // namespace dobon::engine
