/*
 * Tells a click from a long tap through bTapped_: whichever of Update and OnPointerUp ends the
 * press clears it, so one press raises at most one event.
 */
#include "ui/ui_event_long_tap.h"

#include "engine/engine.h"
#include "engine/pointer_event_data.h"

namespace dobon::ui {

void UIEventLongTap::OnPointerDown(engine::PointerEventData&) {
  bTapped_ = true;
  timeTapStart_ = static_cast<float>(GetEngine().GetClock().UnscaledTime());
}

void UIEventLongTap::Update() {
  if (!bTapped_) return;
  const auto now = static_cast<float>(GetEngine().GetClock().UnscaledTime());
  if (now - timeTapStart_ >= logtapThreshold) {
    // Cleared first, so a listener already sees the press as over.
    bTapped_ = false;
    onLongtap.Invoke();
  }
}

void UIEventLongTap::OnPointerUp(engine::PointerEventData& event) {
  if (!bTapped_) return;
  bTapped_ = false;
  if (!event.dragging) onClick.Invoke();
}

}  // namespace dobon::ui
