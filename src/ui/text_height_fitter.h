#pragma once

#include "engine/component.h"

namespace dobon::ui {

// Keeps the preferred height of its object's layout element at the estimated height of its
// text (see text_lines.h), so that a long text set as a scroll view's content scrolls whole.
// Rich-text tags are left out of the estimate.
class TextHeightFitter : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace dobon::ui
