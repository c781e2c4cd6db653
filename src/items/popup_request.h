#pragma once

// How the item popups send a command: the busy indicator while it is on its way, the API error
// dialog when it fails, and an answer that reaches the popup only while it is alive.

#include <memory>

#include "engine/weak_ref.h"
#include "net/api/client.h"
#include "net/api/result_type.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::items {

inline constexpr float kRequestIndicatorDelaySec = 1.0f;

// Shows the busy indicator when the command was queued; whether it was.
inline bool ShowBusyIfQueued(bool queued) {
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) {
      indicator->Show(kRequestIndicatorDelaySec);
    }
  }
  return queued;
}

// True for a success; else shows the API error dialog.
inline bool SucceededOrShowError(api::RESULTTYPE result,
                                 const std::shared_ptr<api::Protocol>& protocol) {
  if (result == api::RESULTTYPE::SUCCESS) return true;
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->ShowAPIErrorDialog(result, protocol, nullptr);
  }
  return false;
}

// The answer hides the indicator even when the popup went with its scene, and calls
// onDone(popup, result, protocol) only while the popup lives.
template <class Popup, class OnDone>
api::Client::OnResultDelegate PopupAnswer(engine::WeakRef<Popup> self, OnDone onDone) {
  return [self, onDone](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
    if (Popup* popup = self.Get()) onDone(*popup, result, protocol);
  };
}

}  // namespace dobon::items
