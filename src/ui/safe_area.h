#pragma once

#include "engine/math.h"

namespace dobon::engine {
class Canvas;
}  // namespace dobon::engine

namespace dobon::ui {

// The screen's safe area (free of notches and rounded corners) as insets in a canvas's units.
class SafeArea {
 public:
  // The four insets as the edges of one rectangle: Min().x the left inset, Min().y the bottom,
  // Max().x the right and Max().y the top one. Pixels are turned into canvas units by the
  // reference size of the canvas scaler on the canvas or above it: its height when it matches
  // the height at all, else its width. Without a canvas, or a scaler to measure it by, the
  // insets stay in pixels.
  static engine::Rect GetSafeRect(const engine::Canvas* canvas);
};

}  // namespace dobon::ui
