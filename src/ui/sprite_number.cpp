/*
 * Draws an integer with a pool of sprite renderers, one per glyph. A rebuild hides the pool, lays
 * the number out and takes renderers in order; between rebuilds only the colour is refreshed.
 */
#include "ui/sprite_number.h"

#include <optional>

#include "engine/game_object.h"
#include "ui/builtin_digits.h"
#include "ui/glyph_pool.h"

namespace dobon::ui {
namespace {

engine::SpriteRenderer* MakeGlyphRenderer(engine::GameObject& object) {
  return object.AddComponent<engine::SpriteRenderer>();
}

}  // namespace

void SpriteNumber::UpdateObjects() {
  GlyphPool<engine::SpriteRenderer> pool(objects);
  // Hiding everything first removes leftovers: going from 1000 to 99 reuses two glyphs, and the
  // other two stay hidden.
  pool.HideAll(objectIndex);
  forceUpdate = false;
  const NumberGlyphSettings* glyphs = this;
  std::optional<BuiltinNumber> builtin;
  if (!HasDigitSprites(*this)) {
    // World sprites are 100 pixels to a unit: our digits at their own size.
    builtin = WithBuiltinDigits(*this, nullptr, kBuiltinDigitPixels / 100.0f);
    // Points into builtin, which is declared outside this block so that it lives until the loop
    // below has finished.
    glyphs = &builtin->glyphs;
  }
  const NumberLayout layout = LayOutNumber(
      *glyphs, nullptr, _value,
      {.edgeFromOrigin = true, .unitShiftOnlyWhenInTable = true, .signPitches = false});
  for (const PlacedGlyph& g : layout.glyphs) {
    engine::SpriteRenderer* renderer = pool.Next(objectIndex, Owner(), MakeGlyphRenderer);
    if (!renderer) return;
    renderer->SetSprite(glyphs->spr_numbers[g.index].name);
    renderer->SetColor(color);
    renderer->SetSortingOrder(sortingOrder);
    engine::GameObject& object = renderer->Owner();
    object.SetLayer(Owner().Layer());
    object.GetTransform().SetLocalPosition({g.x, g.y, 0.0f});
    object.GetTransform().SetLocalScale(engine::Vec3::One());
    object.SetActive(_visible);
  }
}

void SpriteNumber::Awake() {
  GlyphPool<engine::SpriteRenderer>(objects).Clear();
}

void SpriteNumber::OnUpdate() {
  // Clearing comes before updating, so with both flags set the pool is emptied and rebuilt in the
  // same frame.
  if (forceClear) {
    GlyphPool<engine::SpriteRenderer>(objects).Clear();
    objectIndex = 0;
    forceClear = false;
  }
  if (forceUpdate) UpdateObjects();
  // A new colour shows in the next frame, whereas a new sorting order waits for the next rebuild.
  GlyphPool<engine::SpriteRenderer>(objects).ForEach(
      [&](engine::SpriteRenderer& renderer) { renderer.SetColor(color); });
}

}  // namespace dobon::ui
