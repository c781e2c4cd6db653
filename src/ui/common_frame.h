#pragma once

#include "engine/component.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class RectTransform;
}  // namespace dobon::engine

namespace dobon::ui {

// The central frame of the menu screens: as high as its parent, but no lower than minHeight
// and no higher than maxHeight, following the parent every frame.
class common_frame : public engine::Component {  // NOLINT(readability-identifier-naming)
 public:
  float minHeight = 1136.0f;
  float maxHeight = 1386.0f;

 protected:
  void Update() override;

 private:
  engine::WeakRef<engine::RectTransform> rect_;
  engine::WeakRef<engine::RectTransform> parentRect_;
  bool looked_up_ = false;
};

}  // namespace dobon::ui
