/*
 * Draws a number as child images taken from a pool, one per laid-out glyph. UpdateObjects hides
 * the pool and reuses its images in order, so a shorter number leaves the surplus hidden. Waking
 * empties the pool, starting draws once, and the per-frame work handles the two request flags
 * before it tints the glyphs.
 */
#include "ui/image_number.h"

#include <optional>

#include "engine/game_object.h"
#include "ui/builtin_digits.h"
#include "ui/glyph_pool.h"

namespace dobon::ui {
namespace {

engine::Image* MakeGlyphImage(engine::GameObject& object) {
  engine::RectTransform::Of(object);
  auto* image = object.AddComponent<engine::Image>();
  if (image) image->SetRaycastTarget(false);  // glyphs never catch a tap
  return image;
}

// The anchor point within the sprite's rectangle; the centre for a sprite without a size.
engine::Vec2 NormalisedPivot(const NumberSprite& sprite) {
  // A pivot at 10 in a width of 40 becomes 0.25.
  return {sprite.width > 0.0f ? sprite.pivot.x / sprite.width : 0.5f,
          sprite.height > 0.0f ? sprite.pivot.y / sprite.height : 0.5f};
}

}  // namespace

void ImageNumber::UpdateObjects() {
  GlyphPool<engine::Image> pool(objects);
  pool.HideAll(cursor_);
  forceUpdate = false;
  const NumberGlyphSettings* glyphs = this;
  const DecimalGlyphSettings* decimals = this;
  std::optional<BuiltinNumber> builtin;
  if (!HasDigitSprites(*this)) {
    const engine::RectTransform* rect = rectTransform.Get();
    const float h = rect ? rect->GetRect().height * 0.8f : 0.0f;
    // The optional outlives the loop below, which reads the built-in sprites through the two
    // pointers.
    builtin = WithBuiltinDigits(*this, this, h);
    glyphs = &builtin->glyphs;
    decimals = &builtin->decimals;
  }
  const NumberLayout layout = LayOutInRect(*glyphs, decimals, _value, rectTransform.Get());
  width = layout.width;
  height = layout.height;
  for (const PlacedGlyph& g : layout.glyphs) {
    const NumberSprite& sprite = glyphs->spr_numbers[g.index];
    engine::Image* image = pool.Next(cursor_, Owner(), MakeGlyphImage);
    if (!image) return;
    engine::GameObject& object = image->Owner();
    engine::RectTransform* glyph_rect = engine::RectTransform::Of(object);
    // A reused image still carries its last glyph's size, pivot and sprite, so all are set again.
    glyph_rect->SetSizeDelta({sprite.width, sprite.height});
    glyph_rect->SetPivot(NormalisedPivot(sprite));
    image->SetSprite(sprite.name);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    // A glyph scale of 0.5 with an animation scale of 1.2 draws at 0.6.
    const float s = g.scale * anime_scale;
    object.GetTransform().SetLocalPosition({g.x, g.y, 0.0f});
    object.GetTransform().SetLocalScale({s, s, anime_scale});
    object.SetActive(_visible);
  }
}

void ImageNumber::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  GlyphPool<engine::Image>(objects).Clear();
}

void ImageNumber::Start() {
  UpdateObjects();
}

void ImageNumber::OnUpdate() {
  // Clearing comes first, so with both flags set the number is redrawn with new objects;
  // forceClear alone leaves it blank until the next redraw.
  if (forceClear) {
    GlyphPool<engine::Image>(objects).Clear();
    cursor_ = 0;
    forceClear = false;
  }
  if (forceUpdate) UpdateObjects();
  // Worked out from the unchanged color, so the animation's alpha does not build up over frames.
  const engine::Color tint = color.WithAlpha(color.a * anime_alpha);
  GlyphPool<engine::Image>(objects).ForEach([&](engine::Image& image) { image.SetColor(tint); });
}

}  // namespace dobon::ui
