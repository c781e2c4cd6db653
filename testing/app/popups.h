#pragma once

// Test support: what lies over the screen a tool or test is about to tap.

#include "engine/image.h"
#include "ui/abstract_popup.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::testing {

// The wait mask of a command in flight is up: taps do not reach the screen.
inline bool Busy() {
  const ui::Indicator* indicator = ui::Indicator::Instance();
  const engine::Image* mask = indicator ? indicator->mask.Get() : nullptr;
  return mask && mask->Owner().ActiveInHierarchy();
}

// The shown popup on top of the host's stack, or null.
inline ui::AbstractPopup* TopPopup() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!host || host->Stack().empty()) return nullptr;
  ui::AbstractPopup* top = host->Stack().back();
  return top && top->Owner().ActiveInHierarchy() ? top : nullptr;
}

}  // namespace dobon::testing
