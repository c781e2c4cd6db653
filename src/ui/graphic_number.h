#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphic.h"
#include "engine/math.h"
#include "ui/number_layout.h"
#include "ui/number_properties.h"

namespace dobon::ui {

// One glyph of a GraphicNumber's mesh: a quad in the graphic's local space with its texture
// coordinates (0 to 1 across the texture) and its vertex colour.
struct NumberQuad {
  engine::Rect position;  // lower-left corner and size
  engine::Rect uv;
  engine::Color color;
};

// A digit-sprite number drawn as a single mesh, one quad per glyph, with the layout of
// ImageNumber. Every glyph must come from one texture, digit 0's. Glyphs keep their native
// size (no decimal scale); the decimal digits still sit on the bottom line. Hidden
// (visible false) it has an empty mesh; the animation factors do not change the mesh.
class GraphicNumber : public engine::Graphic,
                      public NumberGlyphSettings,
                      public DecimalGlyphSettings,
                      public NumberProperties<GraphicNumber, std::int64_t> {
 public:
  std::int64_t _value = 1234567890;
  bool _visible = true;
  float anime_scale = 1.0f;
  float anime_alpha = 1.0f;
  float width = 0.0f;   // set by each rebuild of the mesh
  float height = 0.0f;  // digit 0's height

  // Marks the mesh for rebuilding (after a change of the settings).
  void SetVerticesDirty() { dirty_ = true; }
  bool IsVerticesDirty() const { return dirty_; }
  // The mesh, rebuilt first when marked; the toolkit asks for it before it would draw, at the
  // latest at the end of each frame.
  const std::vector<NumberQuad>& Mesh();
  // Digit 0's texture; empty without one.
  std::string MainTexture() const;

 protected:
  void LateUpdate() override;

 private:
  friend class NumberProperties<GraphicNumber, std::int64_t>;
  const DecimalGlyphSettings* Decimals() const { return this; }
  // A change of value or visibility only marks the mesh.
  void OnNumberChanged() { SetVerticesDirty(); }
  void OnPopulateMesh();

  std::vector<NumberQuad> mesh_;
  bool dirty_ = true;
};

}  // namespace dobon::ui
