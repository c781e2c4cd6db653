/*
 * Shows the inviter in a dialog and sends the player's yes or no. It calls the api client directly
 * and not through CallServer, so it handles the busy indicator and the error dialog itself.
 */
#include "social/friend_invitation.h"

#include <utility>

#include "app/const_language.h"
#include "social/server_call.h"
#include "ui/button_sound.h"

namespace dobon::social {

void DialogFriendInvitation::Show(std::shared_ptr<app::InviteFriend> inviter,
                                  ui::OnOkDelegate finish) {
  friend_ = std::move(inviter);
  onFinish = std::move(finish);
  // Without an inviter the widgets stay as they are, and OnReply stops after the sound.
  if (!friend_) return;
  if (engine::Text* text = txtComment.Get()) {
    text->SetText(ui::FillText(app::ConstLanguage::friendInvitationComf, {friend_->playerName}));
  }
  if (FriendItemBase* widgets = row.Get()) widgets->SetRow(*friend_, friend_->syogoCnt);
}

void DialogFriendInvitation::OnReply(bool accept) {
  ui::PlayButtonSE();
  if (!friend_) return;
  const std::string userId = friend_->userId;
  // The dialog goes with the answer, whatever it is; the busy indicator blocks a second tap
  // meanwhile.
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  const bool queued = client->ReplyFriend(
      userId, accept,
      [self = engine::WeakRef<DialogFriendInvitation>(this)](
          api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
        // Hidden first and without touching the dialog, which may be gone by now; otherwise the
        // indicator would stay up.
        if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
        DialogFriendInvitation* dialog = self.Get();
        // Taken out before Close, as the dialog's members may not outlive it. It runs only after
        // the close, and is dropped on failure.
        ui::OnOkDelegate finish = dialog ? std::move(dialog->onFinish) : nullptr;
        if (dialog) dialog->Close();
        if (result != api::RESULTTYPE::SUCCESS) {
          if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
            host->ShowAPIErrorDialog(result, protocol, nullptr);
          }
          return;
        }
        if (finish) finish();
      });
  // Only the answer callback hides the indicator, so it must not be shown for a request that
  // wasn't queued.
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
  }
}

}  // namespace dobon::social
