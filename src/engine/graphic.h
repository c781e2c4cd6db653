#pragma once

#include "engine/color.h"
#include "engine/component.h"

namespace dobon::engine {

class Canvas;
class RectTransform;

// Base of everything a canvas would draw (images, raw images, texts): a colour, and whether
// it catches raycasts. A raycast target catches a tap on its rectangle even when it is fully
// transparent, which is how input masks work.
class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool value) { raycast_target_ = value; }

  // The object's rectangle (null without one) and the canvas that holds it (the nearest
  // enabled canvas on this object or above; null when there is none, and then nothing of
  // it would show).
  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

 private:
  Color color_ = Color::White();
  bool raycast_target_ = true;
};

}  // namespace dobon::engine
