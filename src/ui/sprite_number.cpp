#include "ui/sprite_number.h"

#include "engine/game_object.h"
#include "ui/glyph_pool.h"

namespace dobon::ui {
namespace {

engine::SpriteRenderer* MakeGlyphRenderer(engine::GameObject& object) {
  return object.AddComponent<engine::SpriteRenderer>();
}

}  // namespace

void SpriteNumber::UpdateObjects() {
  GlyphPool<engine::SpriteRenderer> pool(objects);
  pool.HideAll(objectIndex);
  forceUpdate = false;
  const NumberLayout layout = LayOutNumber(
      *this, nullptr, _value,
      {.edgeFromOrigin = true, .unitShiftOnlyWhenInTable = true, .signPitches = false});
  for (const PlacedGlyph& g : layout.glyphs) {
    engine::SpriteRenderer* renderer = pool.Next(objectIndex, Owner(), MakeGlyphRenderer);
    if (!renderer) return;
    renderer->SetSprite(spr_numbers[g.index].name);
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
  if (forceClear) {
    GlyphPool<engine::SpriteRenderer>(objects).Clear();
    objectIndex = 0;
    forceClear = false;
  }
  if (forceUpdate) UpdateObjects();
  GlyphPool<engine::SpriteRenderer>(objects).ForEach(
      [&](engine::SpriteRenderer& renderer) { renderer.SetColor(color); });
}

}  // namespace dobon::ui
