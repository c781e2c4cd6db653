#pragma once

#include <string>
#include <utility>

#include "engine/color.h"
#include "engine/component.h"

namespace dobon::engine {

// A sprite drawn in world space (on the match table rather than on a canvas), named as the
// asset loaders name it; empty for none. Renderers of a higher sorting order lie over those of
// a lower one. Headless: it holds what it would draw.
class SpriteRenderer : public Component {
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }

 private:
  std::string sprite_;
  Color color_ = Color::White();
  int sorting_order_ = 0;
};

}  // namespace dobon::engine
