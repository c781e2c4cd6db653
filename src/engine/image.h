#pragma once

#include <string>

#include "engine/graphic.h"

namespace dobon::engine {

// A picture from a sprite, named as the asset loaders name it; empty for none. The fill
// amount is the drawn part of a filling gauge, from 0 to 1.
class Image : public Graphic {
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  float FillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]; not finite counts as 0

 private:
  std::string sprite_;
  float fill_amount_ = 1.0f;
};

}  // namespace dobon::engine
