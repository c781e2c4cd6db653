#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/social_records.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/weak_ref.h"
#include "social/friend_item_base.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::social {

// The three popups of friend applications: the search (by public id, and players the server
// recommends), the applications the player sent, and those the player received. Each has a
// close button (its finish callback: from the friend menu, every popup goes) and a return
// button (only the popup goes). The server holds every friend limit; the client checks only
// the length of a searched id and keeps idol accounts from applying and accepting.

using OnUserId = std::function<void(const std::string& userId)>;

// A found or recommended player, with the apply button.
class FriendSearchItem : public FriendItemBase {
 public:
  static constexpr const char* kTemplate = "FriendSearchItem";

  engine::WeakRef<engine::Button> btnRequest;
  std::shared_ptr<app::recommendedFriend> friend_;
  OnUserId onRequest;

  const std::shared_ptr<app::recommendedFriend>& GetFriend() const { return friend_; }
  // The apply button takes taps only for status 0.
  void SetData(std::shared_ptr<app::recommendedFriend> row, std::int32_t status,
               OnUserId onRequest);
  void OnRequest();
  void DisableRequest();
};

class FriendSearch : public ui::AbstractPopup {
 public:
  static constexpr std::size_t kPublicIdLength = 9;

  engine::WeakRef<engine::InputField> input;
  engine::WeakRef<engine::GameObject> goSearch;   // shown until the first search
  engine::WeakRef<engine::GameObject> goNothing;  // a search without a hit
  engine::WeakRef<engine::GameObject> goSearchParent;
  engine::WeakRef<FriendSearchItem> searchItem;
  engine::WeakRef<engine::Button> btnSearch;
  engine::WeakRef<engine::GameObject> goPickUpFriendParent;
  std::vector<engine::WeakRef<FriendSearchItem>> friendSearchItems;
  std::string itemTemplate = FriendSearchItem::kTemplate;
  ui::OnOkDelegate onFinish;

  void Show(ui::OnOkDelegate onFinish);
  void OnSearch();
  void OnClose();
  void OnReturn();
  // Applies to the player; an empty id does nothing.
  void SendFriendRequest(const std::string& userId);

 protected:
  void Update() override;

 private:
  void BuildRecommended();
  void ShowHit(const std::shared_ptr<api::Protocol>& protocol);
  FriendSearchItem* Row(std::shared_ptr<app::recommendedFriend> row, std::int32_t status,
                        engine::GameObject* parent);
};

// An application the player sent, with the withdraw button.
class FriendRequestItem : public FriendItemBase {
 public:
  static constexpr const char* kTemplate = "FriendRequestItem";

  std::shared_ptr<app::friendApplication> friend_;
  OnUserId onCancelApply;

  void SetData(std::shared_ptr<app::friendApplication> row, OnUserId onCancel);
  void OnCancel();
};

class FriendRequest : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::GameObject> goNothing;
  std::vector<engine::WeakRef<FriendRequestItem>> friendRequestItems;
  std::string itemTemplate = FriendRequestItem::kTemplate;
  ui::OnOkDelegate onFinish;

  void Show(ui::OnOkDelegate onFinish);
  void CancelApply(const std::string& userId);
  void OnClose();
  void OnReturn();

 private:
  void Build();
};

// An application the player received, with the accept and reject buttons.
class FriendApprovalItem : public FriendItemBase {
 public:
  static constexpr const char* kTemplate = "FriendApprovalItem";
  using OnReplyDelegate = std::function<void(const std::string& userId, bool accept)>;

  engine::WeakRef<engine::GameObject> goNew;
  std::shared_ptr<app::friendPending> friend_;
  OnReplyDelegate onFriendReply;

  void SetData(std::shared_ptr<app::friendPending> row, OnReplyDelegate onReply);
  void OnReply(bool accept);
};

class FriendApproval : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::GameObject> goNothing;
  std::vector<engine::WeakRef<FriendApprovalItem>> friendApprovalItems;
  std::string itemTemplate = FriendApprovalItem::kTemplate;
  ui::OnOkDelegate onFinish;
  bool hasNew = false;

  void Show(ui::OnOkDelegate onFinish);
  void FriendReply(const std::string& userId, bool accept);
  void OnClose();
  void OnReturn();

 private:
  void Build();
  void ResetNewMarks();
};

// Destroys every child of `parent` at once, the last first.
void DestroyRows(engine::GameObject* parent);
// Runs the finish callback (which may close every popup, this one among them), then closes
// the popup when it is still there.
void CloseWithFinish(ui::AbstractPopup& popup, ui::OnOkDelegate& onFinish);

}  // namespace dobon::social
