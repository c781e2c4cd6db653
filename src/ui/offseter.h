#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class Canvas;
class RectTransform;
}  // namespace dobon::engine

namespace dobon::ui {

// The offsetters keep header, footer and other rectangles clear of the screen's notches and
// rounded corners: each applies the safe-area insets of its enclosing canvas once, when it
// starts (a later change, such as a rotation, is not followed). Without an enclosing canvas
// they do nothing.

// Moves its object down by the top inset.
class HeaderOffseter : public engine::Component {
 public:
  // Scene data; looked up when not set.
  engine::WeakRef<engine::RectTransform> rect;
  engine::WeakRef<engine::Canvas> canvas;

 protected:
  void Start() override;
};

// Moves its object up by the bottom inset.
class FooterOffseter : public engine::Component {
 public:
  engine::WeakRef<engine::RectTransform> rect;
  engine::WeakRef<engine::Canvas> canvas;
  float offset = 0.0f;  // not used

 protected:
  void Start() override;
};

// Shrinks its rectangle by the insets of the chosen sides; each chosen side moves in by its
// inset and the opposite side stays where it was.
class RectOffseter : public engine::Component {
 public:
  bool top = false;
  bool bottom = false;
  bool left = false;
  bool right = false;

 protected:
  void Start() override;
};

}  // namespace dobon::ui
