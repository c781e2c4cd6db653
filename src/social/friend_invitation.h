#pragma once

#include <memory>
#include <string>

#include "app/records/social_records.h"
#include "social/friend_item_base.h"
#include "ui/abstract_popup.h"

namespace dobon::social {

// The question to a player who opened the app through another player's invitation link:
// become that player's friend? The inviter is shown as a friend row is. The reply goes to the
// server; its answer closes the dialog, and only a successful one runs the finish callback.
class DialogFriendInvitation : public ui::AbstractPopup {
 public:
  // Scene data: the row widgets of the inviter, and the question.
  engine::WeakRef<engine::Text> txtComment;
  engine::WeakRef<FriendItemBase> row;

  std::shared_ptr<app::InviteFriend> friend_;
  ui::OnOkDelegate onFinish;

  void Show(std::shared_ptr<app::InviteFriend> inviter, ui::OnOkDelegate onFinish);
  void OnReply(bool accept);
};

}  // namespace dobon::social
