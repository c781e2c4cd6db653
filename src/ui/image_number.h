#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/weak_ref.h"
#include "ui/number_layout.h"
#include "ui/number_properties.h"

namespace dobon::ui {

// A number drawn with digit sprites on a canvas (scores, ranks, counts, multipliers,
// percentages): one pooled image child per glyph, laid out right to left against the
// object's rectangle. The settings are template data; set them before the number starts (it
// draws once then) or call UpdateObjects after changing them.
class ImageNumber : public engine::Component,
                    public NumberGlyphSettings,
                    public DecimalGlyphSettings,
                    public NumberProperties<ImageNumber, std::int64_t> {
 public:
  // The number; in fixed-point mode the number × 10^numberOfDecimalPlaces.
  std::int64_t _value = 1234567890;
  bool _visible = true;
  engine::WeakRef<engine::RectTransform> rectTransform;  // looked up on waking
  std::vector<engine::WeakRef<engine::Image>> objects;   // the glyph pool
  bool forceClear = false;                               // destroy the pool at the next frame
  bool forceUpdate = false;                              // redraw at the next frame
  float anime_scale = 1.0f;
  float anime_alpha = 1.0f;
  float width = 0.0f;   // the drawn width, set by each redraw
  float height = 0.0f;  // digit 0's height

  // Lays the glyphs out again from the current settings.
  void UpdateObjects();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { OnUpdate(); }
  // The per-frame work: the pool cleared or redrawn on request, the glyphs tinted.
  virtual void OnUpdate();

 private:
  friend class NumberProperties<ImageNumber, std::int64_t>;
  const DecimalGlyphSettings* Decimals() const { return this; }
  void OnNumberChanged() { UpdateObjects(); }

  std::size_t cursor_ = 0;  // next pool entry during a redraw
};

}  // namespace dobon::ui
