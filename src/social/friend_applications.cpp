/*
 * Runs the three application popups from the same cycle: Show fetches a list, and a successful
 * answer builds rows from the user info that GameData holds. A tapped row doesn't call the server
 * itself; it passes the player's id to a callback, and the popup sends the command. After a
 * withdrawal or a reply the popup rebuilds all its rows, whereas an application only switches one
 * button off. Callbacks from rows reach their popup through weak references, so a late one does
 * nothing.
 */
#include "social/friend_applications.h"

#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "engine/engine.h"
#include "engine/utf8.h"
#include "net/api/commands/social_protocols.h"
#include "social/server_call.h"
#include "ui/button_sound.h"

namespace dobon::social {

namespace {

// Missing user data counts as an ordinary account, so the tap then goes on to the server.
bool IsIdolAccount() {
  const auto& user = app::GameData::Instance()._userData;
  return user && user->IsIdolAccount();
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The pointer is borrowed from GameData and may be null. Each build asks for it afresh and doesn't
// keep it.
const app::userInfo* Info() {
  return app::GameData::Instance()._userInfo.get();
}

// Sends "getFriendInfo" of `type`; `build` follows a successful answer.
template <class Popup>
void FetchList(Popup* popup, std::int32_t type, void (Popup::*build)()) {
  // The answer handler calls `build` on the popup CallServer passes in, not on a captured pointer,
  // so this code holds no raw pointer while the request is under way.
  CallServer(
      popup,
      [type](api::Client& client, api::OnResultDelegate done) {
        return client.GetFriendInfo(type, std::move(done));
      },
      [build](Popup& p, const std::shared_ptr<api::Protocol>&) { (p.*build)(); });
}

}  // namespace

void DestroyRows(engine::GameObject* parent) {
  if (parent == nullptr) return;
  // Works on a copy of the child list, so that the iterators stay valid even if Destroy takes
  // children off the parent.
  const std::vector<engine::GameObject*> children = parent->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy(*it);
}

void CloseWithFinish(ui::AbstractPopup& popup, ui::OnOkDelegate& onFinish) {
  // The callback is moved to a local first: it may take the popup down, and the member with it,
  // while it is still running.
  ui::OnOkDelegate finish = std::move(onFinish);
  if (finish) finish();
  if (popup.IsAlive()) popup.Close();
}

// ---- search

void FriendSearchItem::SetData(std::shared_ptr<app::recommendedFriend> row, std::int32_t status,
                               OnUserId callback) {
  friend_ = std::move(row);
  onRequest = std::move(callback);
  if (friend_) SetRow(*friend_, friend_->syogoCnt);
  // Runs for a null row too. A hit with status 1, for example, still gets its full row, only with
  // the button off.
  if (engine::Button* button = btnRequest.Get()) button->SetInteractable(status == 0);
}

void FriendSearchItem::OnRequest() {
  ui::PlayButtonSE();
  // The button stays enabled for idol accounts; the tap is answered with a notice and no request
  // goes out.
  if (IsIdolAccount()) {
    ShowNotice(app::ConstLanguage::friendNoUse);
    return;
  }
  if (onRequest && friend_) onRequest(friend_->userId);
}

// SendFriendRequest calls this after a successful application. The row stays in place, as the
// search popup doesn't rebuild its rows then.
void FriendSearchItem::DisableRequest() {
  if (engine::Button* button = btnRequest.Get()) button->SetInteractable(false);
}

void FriendSearch::Show(ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  FetchList(this, api::getFriendInfo::recommended, &FriendSearch::BuildRecommended);
}

// Makes the row for recommended players and for the search hit alike. Gives null when the parent
// is gone or the template can't be instantiated, so callers must check before they store it.
FriendSearchItem* FriendSearch::Row(std::shared_ptr<app::recommendedFriend> row,
                                    std::int32_t status, engine::GameObject* parent) {
  if (parent == nullptr) return nullptr;
  auto* item = app::Utility::Instantiate<FriendSearchItem>(itemTemplate, parent);
  if (item == nullptr) return nullptr;
  item->SetData(std::move(row), status,
                [self = engine::WeakRef<FriendSearch>(this)](const std::string& userId) {
                  if (FriendSearch* search = self.Get()) search->SendFriendRequest(userId);
                });
  return item;
}

void FriendSearch::BuildRecommended() {
  engine::GameObject* parent = goPickUpFriendParent.Get();
  DestroyRows(parent);
  // Old rows go before the list is checked, so a missing list leaves the area empty and not filled
  // with stale players.
  friendSearchItems.clear();
  const app::userInfo* info = Info();
  if (!info || !info->recommendedFriendList) return;
  for (const auto& row : *info->recommendedFriendList) {
    if (!row) continue;
    // Recommended players carry no status of their own here; the 0 leaves their apply button on.
    if (FriendSearchItem* item = Row(row, 0, parent)) friendSearchItems.emplace_back(item);
  }
}

// Polls the field and enables the search button only at exactly kPublicIdLength units. Length is
// counted in UTF-16 units: nine digits pass, eight or ten don't, and a character outside the basic
// plane counts as two.
void FriendSearch::Update() {
  const engine::InputField* field = input.Get();
  if (engine::Button* button = btnSearch.Get()) {
    button->SetInteractable(field && engine::Utf16Length(field->GetText()) == kPublicIdLength);
  }
}

void FriendSearch::OnSearch() {
  const engine::InputField* field = input.Get();
  // Tests the length again, because the button's state dates from the last Update and the text may
  // have changed since.
  if (!field || engine::Utf16Length(field->GetText()) != kPublicIdLength) return;
  ui::PlayButtonSE();
  SetShown(goSearch, false);
  SetShown(goNothing, false);
  // The previous hit goes before the request is sent, so a failed search leaves no old player
  // under the new id.
  if (FriendSearchItem* item = searchItem.Get()) engine::Destroy(&item->Owner());
  searchItem = nullptr;
  const std::string id = field->GetText();
  CallServer(
      this,
      [id](api::Client& client, api::OnResultDelegate done) {
        return client.SearchFriend(id, std::move(done));
      },
      [](FriendSearch& search, const std::shared_ptr<api::Protocol>& protocol) {
        search.ShowHit(protocol);
      });
}

// An answer of another type, one that reports no success and one without a result are all treated
// as no hit.
void FriendSearch::ShowHit(const std::shared_ptr<api::Protocol>& protocol) {
  const auto answer = std::dynamic_pointer_cast<api::searchFriend>(protocol);
  if (!answer || !answer->isSuccessSearch || !answer->searchResult) {
    SetShown(goNothing, true);
    return;
  }
  const app::searchResultFriend& hit = *answer->searchResult;
  auto row = std::make_shared<app::recommendedFriend>();
  // Copies only the FriendRow part that both record types share, so the hit can use the same row
  // class as a recommendation. The new record belongs to the row and doesn't alias the answer.
  static_cast<app::FriendRow&>(*row) = static_cast<const app::FriendRow&>(hit);
  row->syogoCnt = 0;  // a search hit has no title count
  // The status from the server decides whether the hit can be applied to.
  if (FriendSearchItem* item = Row(std::move(row), hit.status, goSearchParent.Get())) {
    searchItem = item;
  }
}

void FriendSearch::SendFriendRequest(const std::string& userId) {
  if (userId.empty()) return;
  // The id is captured by value, since the reference points into a row's record, which may be gone
  // by the time of the answer. For the same reason the row is looked up again by id and not
  // remembered.
  CallServer(
      this,
      [userId](api::Client& client, api::OnResultDelegate done) {
        return client.ApplyFriend(userId, std::move(done));
      },
      [userId](FriendSearch& search, const std::shared_ptr<api::Protocol>&) {
        // One button goes off: the hit's when it is that player, else the first recommended.
        FriendSearchItem* hit = search.searchItem.Get();
        if (hit && hit->friend_ && hit->friend_->userId == userId) {
          hit->DisableRequest();
          return;
        }
        for (const auto& entry : search.friendSearchItems) {
          FriendSearchItem* item = entry.Get();
          if (item && item->friend_ && item->friend_->userId == userId) {
            item->DisableRequest();
            return;
          }
        }
      });
}

void FriendSearch::OnClose() {
  // A tap that comes when the popup is no longer alive is dropped before the sound, so the finish
  // callback isn't run again.
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  CloseWithFinish(*this, onFinish);
}

// Leaves onFinish unrun: that is the whole difference from OnClose.
void FriendSearch::OnReturn() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// ---- sent applications

void FriendRequestItem::SetData(std::shared_ptr<app::friendApplication> row, OnUserId onCancel) {
  friend_ = std::move(row);
  onCancelApply = std::move(onCancel);
  // With a null record the widgets keep their template content, and OnCancel sends nothing.
  if (friend_) SetRow(*friend_, friend_->syogoCnt);
}

// Has no idol check, unlike applying and accepting: such an account may still withdraw.
void FriendRequestItem::OnCancel() {
  ui::PlayButtonSE();
  if (onCancelApply && friend_) onCancelApply(friend_->userId);
}

void FriendRequest::Show(ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  FetchList(this, api::getFriendInfo::application, &FriendRequest::Build);
}

// Runs on opening and after each successful withdrawal. It sends nothing itself but reads the
// shared list again, so a withdrawn row disappears once that list no longer has it.
void FriendRequest::Build() {
  engine::GameObject* parent = goParent.Get();
  DestroyRows(parent);
  friendRequestItems.clear();
  const app::userInfo* info = Info();
  if (info && info->friendApplicationList && parent) {
    for (const auto& row : *info->friendApplicationList) {
      if (!row) continue;
      auto* item = app::Utility::Instantiate<FriendRequestItem>(itemTemplate, parent);
      if (item == nullptr) continue;
      item->SetData(row, [self = engine::WeakRef<FriendRequest>(this)](const std::string& id) {
        if (FriendRequest* popup = self.Get()) popup->CancelApply(id);
      });
      friendRequestItems.emplace_back(item);
    }
  }
  // Judged by the rows really made: a missing list, or one with only null entries, shows the
  // notice just as an empty one does.
  SetShown(goNothing, friendRequestItems.empty());
}

void FriendRequest::CancelApply(const std::string& userId) {
  if (userId.empty()) return;
  // Takes a copy of the id, because Build destroys the row it came from.
  CallServer(
      this,
      [userId](api::Client& client, api::OnResultDelegate done) {
        return client.CancelApplyFriend(userId, std::move(done));
      },
      [](FriendRequest& popup, const std::shared_ptr<api::Protocol>&) { popup.Build(); });
}

void FriendRequest::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  CloseWithFinish(*this, onFinish);
}

void FriendRequest::OnReturn() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// ---- received applications

void FriendApprovalItem::SetData(std::shared_ptr<app::friendPending> row, OnReplyDelegate onReply) {
  friend_ = std::move(row);
  onFriendReply = std::move(onReply);
  if (!friend_) return;
  SetRow(*friend_, friend_->syogoCnt);
  SetShown(goNew, friend_->isNew);
}

void FriendApprovalItem::OnReply(bool accept) {
  ui::PlayButtonSE();
  // Only accepting is barred for idol accounts; a rejection goes through to the server.
  if (accept && IsIdolAccount()) {
    ShowNotice(app::ConstLanguage::friendNoUse);
    return;
  }
  if (onFriendReply && friend_) onFriendReply(friend_->userId, accept);
}

void FriendApproval::Show(ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  FetchList(this, api::getFriendInfo::pending, &FriendApproval::Build);
}

void FriendApproval::Build() {
  // Worked out anew on each build, so after a reply it reflects only the applications still
  // listed.
  hasNew = false;
  engine::GameObject* parent = goParent.Get();
  DestroyRows(parent);
  friendApprovalItems.clear();
  const app::userInfo* info = Info();
  if (info && info->friendPendingList && parent) {
    for (const auto& row : *info->friendPendingList) {
      if (!row) continue;
      auto* item = app::Utility::Instantiate<FriendApprovalItem>(itemTemplate, parent);
      if (item == nullptr) continue;
      // Comes after the null check, so only a row the player can see counts as new.
      if (row->isNew) hasNew = true;
      item->SetData(
          row, [self = engine::WeakRef<FriendApproval>(this)](const std::string& id, bool accept) {
            if (FriendApproval* popup = self.Get()) popup->FriendReply(id, accept);
          });
      friendApprovalItems.emplace_back(item);
    }
  }
  SetShown(goNothing, friendApprovalItems.empty());
}

void FriendApproval::FriendReply(const std::string& userId, bool accept) {
  if (userId.empty()) return;
  CallServer(
      this,
      [userId, accept](api::Client& client, api::OnResultDelegate done) {
        return client.ReplyFriend(userId, accept, std::move(done));
      },
      [](FriendApproval& popup, const std::shared_ptr<api::Protocol>&) { popup.Build(); });
}

// Tells the server that the new marks were seen. Without a new row it sends nothing, and clearing
// the flag before the call keeps a second call from sending again.
void FriendApproval::ResetNewMarks() {
  if (!hasNew) return;
  hasNew = false;
  CallServer(
      this,
      [](api::Client& client, api::OnResultDelegate done) {
        return client.ResetNewFlg("6", "0", std::move(done));
      },
      [](FriendApproval&, const std::shared_ptr<api::Protocol>&) {});
}

void FriendApproval::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  // Must come before the close: the call is made on behalf of this popup, which CloseWithFinish
  // may take down.
  ResetNewMarks();
  CloseWithFinish(*this, onFinish);
}

void FriendApproval::OnReturn() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  // Returning also counts as having seen the rows, so the marks are reset on both ways out.
  ResetNewMarks();
  Close();
}

}  // namespace dobon::social
