#pragma once

#include "engine/component.h"

namespace dobon::engine {

// Sizes a layout group uses for this object instead of the ones it would work out; a
// negative size is unset. An ignored element is left where it is.
class LayoutElement : public Component {
 public:
  bool IgnoreLayout() const { return ignore_layout_; }
  void SetIgnoreLayout(bool value) { ignore_layout_ = value; }
  float MinWidth() const { return min_width_; }
  void SetMinWidth(float value) { min_width_ = value; }
  float MinHeight() const { return min_height_; }
  void SetMinHeight(float value) { min_height_ = value; }
  float PreferredWidth() const { return preferred_width_; }
  void SetPreferredWidth(float value) { preferred_width_ = value; }
  float PreferredHeight() const { return preferred_height_; }
  void SetPreferredHeight(float value) { preferred_height_ = value; }

 private:
  bool ignore_layout_ = false;
  float min_width_ = -1.0f;
  float min_height_ = -1.0f;
  float preferred_width_ = -1.0f;
  float preferred_height_ = -1.0f;
};

}  // namespace dobon::engine
