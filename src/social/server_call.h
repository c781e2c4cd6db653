#pragma once

// How the friend and ranking screens talk to the game server: one command behind the busy
// indicator, whose answer reaches the screen only while it lives.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/weak_ref.h"
#include "net/api/client.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/text_format.h"

namespace dobon::social {

inline constexpr float kIndicatorDelaySec = 1.0f;

// Sends the command `send(client, callback)` queues. On its answer the indicator goes (even
// when the screen went meanwhile, or input stays blocked); a failure opens the error dialog
// with `onError`; a success runs `onSuccess(screen, protocol)` while `owner` lives. False, and
// no indicator, when the command was not queued.
template <class Owner, class Send, class Success>
bool CallServer(Owner* owner, Send&& send, Success&& onSuccess, ui::OnFinishDelegate onError = {}) {
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return false;
  const bool queued = std::forward<Send>(send)(
      *client, [self = engine::WeakRef<Owner>(owner), success = std::forward<Success>(onSuccess),
                onError = std::move(onError)](
                   api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) mutable {
        if (ui::Indicator* indicator = ui::Indicator::Instance()) {
          indicator->Hide();
        }
        if (result != api::RESULTTYPE::SUCCESS) {
          if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
            host->ShowAPIErrorDialog(result, protocol, std::move(onError));
          }
          return;
        }
        if (Owner* screen = self.Get()) success(*screen, protocol);
      });
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
  }
  return queued;
}

// An OK dialog with an empty title: a refusal of the player's action or a notice.
inline void ShowNotice(std::string_view text) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->ShowDialogOK("", std::string(text));
}

}  // namespace dobon::social
