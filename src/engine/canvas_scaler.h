#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace dobon::engine {

// Sets the scale factor of the root canvas on its object: a constant one, or one that fits
// a reference resolution to the screen, matching its width (0), its height (1) or a blend
// of both on a logarithmic scale.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { kConstantPixelSize, kScaleWithScreenSize };

  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  // Used with kConstantPixelSize; values of 0 or less count as 1.
  float ConstantScaleFactor() const { return constant_scale_; }
  void SetConstantScaleFactor(float scale);
  Vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 resolution);
  // Clamped to [0, 1].
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

  // Pixels per canvas unit for the current screen.
  float ScaleFactor() const;

 protected:
  void OnEnable() override { Apply(); }
  void OnDisable() override { Apply(); }

 private:
  void Apply();

  ScaleMode mode_ = ScaleMode::kConstantPixelSize;
  float constant_scale_ = 1.0f;
  Vec2 reference_{640.0f, 1136.0f};
  float match_ = 0.0f;
};

}  // namespace dobon::engine
