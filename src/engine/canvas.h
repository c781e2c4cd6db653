#pragma once

#include "engine/component.h"

namespace dobon::engine {

class Engine;

// The root of a UI tree. Every canvas renders in screen space over everything (headless:
// nothing is drawn, but raycasts and layout follow the screen). A root canvas (no enabled
// canvas above it) fills the screen: its rectangle is the screen size divided by the scale
// factor of its CanvasScaler, and its transform maps its units onto pixels, so the world
// positions below it are screen pixels. A nested canvas is an ordinary rectangle of its
// parent unless it overrides the sorting.
//
// Draw and hit order: a canvas of a higher sorting order lies over one of a lower order;
// within one order, whatever comes later in the hierarchy lies over what comes earlier.
class Canvas : public Component {
 public:
  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  // A nested canvas with this set sorts by its own order instead of its root's.
  bool OverrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool value) { override_sorting_ = value; }

  bool IsRootCanvas() const;
  // The root canvas above (or this one); null when this canvas is dead.
  Canvas* RootCanvas() const;
  // The canvas units per pixel of the root canvas's scaler (1 without a scaler).
  float ScaleFactor() const;

  // Fits this canvas to the screen when it is a root canvas.
  void LayOut();
  // Fits every live root canvas of the current engine to the screen.
  static void LayOutRootCanvases();
  static void LayOutRootCanvases(Engine& engine);

 protected:
  void OnEnable() override { LayOut(); }

 private:
  int sorting_order_ = 0;
  bool override_sorting_ = false;
};

}  // namespace dobon::engine
