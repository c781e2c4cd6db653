/*
 * Rebuilds the quads of a number only when marked dirty, at the next Mesh call or LateUpdate, so
 * changes made in between share one layout.
 */
#include "ui/graphic_number.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace dobon::ui {

const std::vector<NumberQuad>& GraphicNumber::Mesh() {
  if (dirty_) OnPopulateMesh();
  return mesh_;
}

std::string GraphicNumber::MainTexture() const {
  return spr_numbers.empty() ? std::string() : spr_numbers[0].texture;
}

void GraphicNumber::LateUpdate() {
  if (dirty_) OnPopulateMesh();
}

void GraphicNumber::OnPopulateMesh() {
  dirty_ = false;
  mesh_.clear();
  const NumberLayout layout = LayOutInRect(*this, this, _value, GetRectTransform());
  width = layout.width;
  height = layout.height;
  // Width and height are set by now, so a hidden number still reports its size.
  if (!_visible) return;
  for (const PlacedGlyph& g : layout.glyphs) {
    const NumberSprite& s = spr_numbers[g.index];
    NumberQuad quad;
    // Places the sprite's pivot on the glyph's point: x 50, pivot 10 and offset 2 put the left
    // edge at 42.
    quad.position = {g.x - (s.pivot.x - s.textureRectOffset.x),
                     g.y - (s.pivot.y - s.textureRectOffset.y), s.textureRect.width,
                     s.textureRect.height};
    // Skipped for a texture without a size, which would divide by zero.
    if (s.textureSize.x > 0.0f && s.textureSize.y > 0.0f) {
      quad.uv = {s.textureRect.x / s.textureSize.x, s.textureRect.y / s.textureSize.y,
                 s.textureRect.width / s.textureSize.x, s.textureRect.height / s.textureSize.y};
    }
    quad.color = color;
    mesh_.push_back(quad);
  }
}

}  // namespace dobon::ui
