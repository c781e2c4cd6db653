#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class Image;
class RectTransform;
}  // namespace dobon::engine

namespace dobon::ui {

// The area around the central frame, as four rectangles laid out by the scene. The picture
// that shows the frame's place while the scene is edited goes when it wakes.
class common_outside : public engine::Component {  // NOLINT(readability-identifier-naming)
 public:
  engine::WeakRef<engine::RectTransform> top;
  engine::WeakRef<engine::RectTransform> bottom;
  engine::WeakRef<engine::RectTransform> left;
  engine::WeakRef<engine::RectTransform> right;
  // The editing picture (`template` is a keyword here).
  engine::WeakRef<engine::Image> templateImage;

 protected:
  void Awake() override;
};

}  // namespace dobon::ui
