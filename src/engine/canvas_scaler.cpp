/*
 * Works out the scale of a canvas and, after each change of a setting, has the canvas on the same
 * object lay itself out again, which reads the new scale back.
 */
#include "engine/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/screen.h"

namespace dobon::engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  Apply();
}

void CanvasScaler::SetConstantScaleFactor(float scale) {
  constant_scale_ = scale > 0.0f ? scale : 1.0f;
  Apply();
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
  reference_ = resolution;
  Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  Apply();
}

float CanvasScaler::ScaleFactor() const {
  if (mode_ == ScaleMode::kConstantPixelSize) return constant_scale_;
  if (reference_.x <= 0.0f || reference_.y <= 0.0f) return 1.0f;
  const float log_width = std::log2(static_cast<float>(Screen::Width()) / reference_.x);
  const float log_height = std::log2(static_cast<float>(Screen::Height()) / reference_.y);
  // Blending logarithms lets doubling and halving cancel out: ratios of 2 for width and 0.5 for
  // height at match 0.5 give 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(log_width + (log_height - log_width) * match_);
}

void CanvasScaler::Apply() {
  if (!IsAlive()) return;
  if (auto* canvas = Owner().GetComponent<Canvas>()) canvas->LayOut();
}

}  // namespace dobon::engine
