/*
 * Trades the two ids of an invitation link for the server's answer. UpdateInviteFriend sends the
 * request and shows the indicator; OnInviteInfo hides it, then fills the player record or raises
 * the error dialog.
 */
#include "home/launch_link_invitation.h"

#include <memory>
#include <string>

#include "app/game_data.h"
#include "app/user_data.h"
#include "home/launch_link_reader.h"
#include "net/api/client.h"
#include "net/api/commands/social_protocols.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

constexpr float kIndicatorDelaySec = 1.0f;

void OnInviteInfo(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
  const auto answer = std::dynamic_pointer_cast<api::getSnsFriendInviteInfo>(protocol);
  // A successful result with another protocol type leaves answer null and is treated as a failure
  // too.
  if (result != api::RESULTTYPE::SUCCESS || !answer) {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
      host->ShowAPIErrorDialog(result, protocol, nullptr);
    }
    return;
  }
  const std::shared_ptr<app::userData>& user = app::GameData::Instance()._userData;
  if (!user) return;
  user->inviteFriend = answer->inviteFriend;
  // An absent message is stored as empty text, replacing that of an earlier answer.
  user->inviteFriendMsg = answer->inviteFriendMsg.value_or(std::string());
}

}  // namespace

void UpdateInviteFriend() {
  std::string userId;
  std::string transactionId;
  if (SchemeManager* reader = SchemeManager::Instance()) {
    reader->GetSchemeData(userId, transactionId);
  }
  api::Client* client = api::Client::Instance();
  if (userId.empty() || transactionId.empty() || client == nullptr) return;
  if (!client->GetSnsFriendInviteInfo(userId, transactionId, OnInviteInfo)) return;
  // Shown once the request is accepted, because the hiding is left to OnInviteInfo.
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
}

}  // namespace dobon::home
