#pragma once

#include "engine/component.h"

namespace dobon::engine {

// Sizes its own rectangle to its preferred size (see LayoutGroup) along the chosen axes,
// keeping the anchors: a list's content grows with its rows. Applied in LateUpdate, or at
// once through Apply or RebuildLayout.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { kUnconstrained, kPreferredSize };

  FitMode HorizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
  FitMode VerticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode mode) { vertical_ = mode; }

  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  FitMode horizontal_ = FitMode::kUnconstrained;
  FitMode vertical_ = FitMode::kUnconstrained;
};

}  // namespace dobon::engine
