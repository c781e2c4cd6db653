#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/asset_bundle.h"
#include "engine/color.h"
#include "engine/math.h"
#include "engine/text_anchor.h"

namespace dobon::render {

// Four corners in screen pixels (origin at the lower-left corner, as the engine's screen has
// it): lower-left, upper-left, upper-right, lower-right, as RectTransform::GetWorldCorners
// gives them.
using Quad = std::array<engine::Vec2, 4>;

Quad QuadOf(engine::Rect rect);
// The quad's axis-aligned bounds.
engine::Rect BoundsOf(const Quad& quad);

struct TextStyle {
  float pixelSize = 14.0f;
  // Pixels per unit of the text's own sizes ("<size=N>" tags).
  float unitScale = 1.0f;
  engine::Color color = engine::Color::White();
  engine::TextAnchor alignment = engine::TextAnchor::kUpperLeft;
  // Reads "<color=...>", "<size=...>", "<b>" and "<i>" as markup; otherwise shows them.
  bool richText = true;
  // Breaks lines at the box's width; otherwise a line runs on past it.
  bool wrap = true;
};

// What the renderer draws with; the game's own drawings (card faces, placeholders) use it
// too, so that they know nothing of the window behind it.
class Painter {
 public:
  virtual ~Painter() = default;

  // The size of what is drawn on, in screen pixels.
  virtual engine::Vec2 Size() const = 0;
  // Everything after this is clipped to the rectangle (none: the whole target).
  virtual void SetClip(const std::optional<engine::Rect>& clip) = 0;

  virtual void FillQuad(const Quad& quad, engine::Color color) = 0;
  // A frame of `thickness` pixels inside the quad's bounds.
  virtual void OutlineRect(engine::Rect rect, engine::Color color, float thickness = 1.0f) = 0;
  // The part `uv` of a sprite's picture (0 to 1 across it, v from the bottom) over the quad,
  // multiplied by the tint.
  virtual void DrawPicture(const engine::AssetPtr& sprite, const Quad& quad, engine::Rect uv,
                           engine::Color tint) = 0;
  // UTF-8 text laid out in the box.
  virtual void DrawText(std::string_view text, engine::Rect box, const TextStyle& style) = 0;
};

}  // namespace dobon::render
