/*
 * Keeps the fill amount in range, and a loaded sprite's name together with the hold on it.
 */
#include "engine/image.h"

#include <algorithm>
#include <cmath>

namespace dobon::engine {

void Image::SetFillAmount(float amount) {
  // Clamping would let NaN through and turn infinity into 1, so both are caught first.
  fill_amount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetSprite(AssetPtr sprite) {
  // The name is read before the pointer is moved away; null clears both name and hold.
  sprite_ = sprite ? sprite->Name() : std::string();
  held_ = std::move(sprite);
}

}  // namespace dobon::engine
