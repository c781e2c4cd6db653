#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/sprite_renderer.h"
#include "engine/weak_ref.h"
#include "ui/number_layout.h"
#include "ui/number_properties.h"

namespace dobon::ui {

// A digit-sprite number in world space (on the match table): one pooled sprite renderer per
// glyph, laid out from the object's origin. Integers only; the sign sits one pitch left of the
// last digit, and every glyph outside the sprite table is left out.
class SpriteNumber : public engine::Component,
                     public NumberGlyphSettings,
                     public NumberProperties<SpriteNumber, std::int32_t> {
 public:
  std::int32_t _value = 1234567890;
  std::vector<engine::WeakRef<engine::SpriteRenderer>> objects;  // the glyph pool
  std::size_t objectIndex = 0;                                   // next pool entry
  bool forceClear = false;
  bool forceUpdate = false;
  bool _visible = true;

  // The glyph renderers' sorting order (template data).
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }

  void UpdateObjects();

 protected:
  void Awake() override;
  void Start() override { UpdateObjects(); }
  void Update() override { OnUpdate(); }
  virtual void OnUpdate();

 private:
  friend class NumberProperties<SpriteNumber, std::int32_t>;
  const DecimalGlyphSettings* Decimals() const { return nullptr; }
  void OnNumberChanged() { UpdateObjects(); }

  int sortingOrder = 0;
};

}  // namespace dobon::ui
