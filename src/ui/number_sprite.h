#pragma once

#include <string>
#include <utility>

#include "engine/math.h"

namespace dobon::ui {

// One entry of a number's sprite table: the sprite's name (as the engine's images take it)
// with the measures the layout needs. Empty name: no sprite in this place.
struct NumberSprite {
  std::string name;
  // Native size in pixels.
  float width = 0.0f;
  float height = 0.0f;
  // Pixels from the lower-left corner of the sprite's rectangle; the glyph's anchor point.
  engine::Vec2 pivot;
  // For single-mesh drawing: the picture the sprite is cut from, that picture's size, the
  // part of it the sprite shows and where that part lies inside the sprite's rectangle.
  std::string texture;
  engine::Vec2 textureSize;
  engine::Rect textureRect;
  engine::Vec2 textureRectOffset;

  bool IsSet() const { return !name.empty(); }

  // A sprite that is a whole picture of its own, anchored at its centre.
  static NumberSprite Make(std::string name, float width, float height) {
    NumberSprite s;
    s.texture = name;
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    s.pivot = {width * 0.5f, height * 0.5f};
    s.textureSize = {width, height};
    s.textureRect = {0.0f, 0.0f, width, height};
    return s;
  }
};

}  // namespace dobon::ui
