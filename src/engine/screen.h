#pragma once

#include "engine/math.h"

namespace dobon::engine {

// The device screen in pixels, and its safe area (the part free of notches and rounded
// corners). Headless, so the size is whatever was set: a 640 x 1136 portrait screen until
// then. Changing it lays the root canvases of the current engine out again at once.
// Main thread only.
class Screen {
 public:
  static int Width();
  static int Height();
  // Pixels, origin at the lower-left corner; the whole screen unless set.
  static Rect SafeArea();

  // Sizes below 1 count as 1. The safe area becomes the whole screen.
  static void SetSize(int width, int height);
  // Clamped to the screen (set the size first).
  static void SetSafeArea(Rect area);
  // Back to 640 x 1136 with no insets (tests).
  static void Reset();
};

}  // namespace dobon::engine
