/*
 * Lists the player's friends, each with a heart button and a release button. A heart goes through
 * several steps: the server checks the friend, a rewarded video plays, SendCoins reports its
 * outcome, and the rows are rebuilt. sendCoinUserId carries the friend's id from the check to the
 * send. One cooldown governs all heart buttons; it is worked out from remainSecH and the time
 * since lastDate, and Update follows it.
 */
#include "social/friend_list.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "items/ads_manager.h"
#include "platform/platform.h"
#include "social/friend_applications.h"
#include "social/server_call.h"
#include "ui/button_sound.h"

namespace dobon::social {

namespace {

constexpr const char* kMenuBgm = "BGM_01";

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// ---- FriendListItem

void FriendListItem::SetData(std::shared_ptr<app::userFriend> row, OnFriend onHeartSend,
                             OnFriend onRelease) {
  friend_ = std::move(row);
  onFriendHeartSend = std::move(onHeartSend);
  onFriendRelease = std::move(onRelease);
  if (!friend_) return;
  SetRow(*friend_, friend_->syogoCnt);
  SetShown(goNew, friend_->isNew);
}

void FriendListItem::OnHeartSend() {
  ui::PlayButtonSE();
  if (onFriendHeartSend && friend_) onFriendHeartSend(friend_);
}

void FriendListItem::OnRelease() {
  ui::PlayButtonSE();
  // Checked before the question, so an idol account never sees the confirmation.
  const auto& user = app::GameData::Instance()._userData;
  if (user && user->IsIdolAccount()) {
    ShowNotice(app::ConstLanguage::friendNoUse);
    return;
  }
  if (!friend_) return;
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->ShowFriendRelease(friend_->playerName,
                            [self = engine::WeakRef<FriendListItem>(this)](bool yes) {
                              FriendListItem* item = self.Get();
                              if (yes && item && item->onFriendRelease && item->friend_) {
                                item->onFriendRelease(item->friend_);
                              }
                            });
  }
}

// Needs both the list's cooldown to be over and this friend to accept a heart, so a button can
// stay off while others come on.
void FriendListItem::ChangeHeartSend(bool enable) {
  if (engine::Button* button = btnHeartSend.Get()) {
    button->SetInteractable(enable && friend_ && friend_->canSendHeart);
  }
}

// ---- FriendList

void FriendList::Awake() {
  // Keeps the empty notice hidden until UpdateList knows whether there are rows.
  SetShown(goNothing, false);
}

double FriendList::EngineNow() const {
  return GetEngine().GetClock().UnscaledTime();
}

// Only whole elapsed seconds count: 90 left and 12.7 elapsed give 90 - 12 = 78, and 89.9 elapsed
// still gives 1. The result never falls below 0. Subtracting as doubles keeps a very long span
// from overflowing the integer.
std::int32_t FriendList::Remaining(std::int32_t remainSec, double elapsedSec) {
  // A clock never runs backwards here; a negative span counts as none.
  const double whole = std::trunc(std::max(0.0, elapsedSec));
  const double left = static_cast<double>(remainSec) - whole;
  return left <= 0.0 ? 0 : static_cast<std::int32_t>(left);
}

// Minutes don't roll over into hours: 125 gives "02:05" and 3725 gives "62:05". Expects a value of
// 0 or more, which Remaining ensures.
std::string FriendList::CoolDownText(std::int32_t remainingSec) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", remainingSec / 60, remainingSec % 60);
  return text;
}

void FriendList::Show(ui::OnOkDelegate finish) {
  onFinish = std::move(finish);
  // Starting point of the countdown; Update and SendCoins move it when a new cooldown begins.
  lastDate = EngineNow();
  CallServer(
      this,
      [](api::Client& client, api::OnResultDelegate done) {
        return client.GetFriendInfo(1, std::move(done));
      },
      [](FriendList& list, const std::shared_ptr<api::Protocol>&) { list.UpdateList(); });
}

// Rebuilds everything from GameData without a request of its own, so callers run it after an
// answer. It also forgets the friend chosen for a heart, which is why SendCoins copies the id
// first.
void FriendList::UpdateList() {
  Inited = false;
  hasNew = false;
  sendCoinUserId.clear();
  friendListItems.clear();
  engine::GameObject* parent = goParent.Get();
  DestroyRows(parent);
  const app::GameData& data = app::GameData::Instance();
  const auto& friends = data._userInfo ? data._userInfo->userFriendList : nullptr;
  // Counts entries of the list and not rows, so it can exceed the rows shown if an entry is null.
  const std::size_t count = friends ? friends->size() : 0;
  const std::int32_t limit = data._userData ? data._userData->maxFriendCnt : 0;
  if (engine::Text* text = txtListCount.Get()) {
    text->SetText(ui::FillText(app::ConstLanguage::friendListCount,
                               {std::to_string(count), std::to_string(limit)}));
  }
  if (friends && parent) {
    engine::WeakRef<FriendList> self(this);
    for (const auto& row : *friends) {
      if (!row) continue;
      auto* item = app::Utility::Instantiate<FriendListItem>(itemTemplate, parent);
      if (item == nullptr) continue;
      if (row->isNew) hasNew = true;
      item->SetData(
          row,
          [self](const std::shared_ptr<app::userFriend>& f) {
            if (FriendList* list = self.Get()) list->SendHeartFriend(f);
          },
          [self](const std::shared_ptr<app::userFriend>& f) {
            if (FriendList* list = self.Get()) list->ReleaseFriend(f);
          });
      friendListItems.emplace_back(item);
    }
  }
  // Has to be set and applied here: the rows are new, and Update touches their buttons only when
  // the state changes. Elapsed time is left out; the next Update takes it into account.
  enableAd = !data._userData || data._userData->remainSecH <= 0;
  ChangeAdState();
  SetShown(goNothing, friendListItems.empty());
  Inited = true;
}

void FriendList::ChangeAdState() {
  for (const auto& entry : friendListItems) {
    if (FriendListItem* item = entry.Get()) item->ChangeHeartSend(enableAd);
  }
}

void FriendList::Update() {
  // Nothing is counted down before the first list has been built.
  if (!Inited) return;
  const bool before = enableAd;
  const auto& user = app::GameData::Instance()._userData;
  if (!user) return;
  // The flag is used up here and restarts the countdown. Without this, a fresh remainSecH of 300
  // with a lastDate 200 seconds old would show 100 seconds left.
  if (user->updateFriend) {
    user->updateFriend = false;
    lastDate = EngineNow();
  }
  const std::int32_t remaining = Remaining(user->remainSecH, EngineNow() - lastDate);
  enableAd = remaining <= 0;
  if (!enableAd) {
    if (engine::Text* text = txtAdTime.Get()) {
      text->SetText(ui::FillText(app::ConstLanguage::friendCoinRemain, {CoolDownText(remaining)}));
    }
  }
  // The two texts exclude each other: the ad text when a heart can be sent, the countdown
  // otherwise.
  SetShown(goAdText, enableAd);
  if (engine::Text* text = txtAdTime.Get()) text->Owner().SetActive(!enableAd);
  // Goes through the rows only when the cooldown starts or ends, not on each Update.
  if (enableAd != before) ChangeAdState();
}

void FriendList::SendHeartFriend(const std::shared_ptr<app::userFriend>& row) {
  if (!row) return;
  const std::string userId = row->userId;
  CallServer(
      this,
      [userId](api::Client& client, api::OnResultDelegate done) {
        return client.CheckSendFriendHeart(userId, std::move(done));
      },
      [userId](FriendList& list, const std::shared_ptr<api::Protocol>&) {
        // Stored only after the server has agreed, so a refused check neither sets a friend nor
        // starts a video.
        list.sendCoinUserId = userId;
        list.WatchVideo();
      });
}

void FriendList::WatchVideo() {
  const auto& reachability = platform::Platform::Get().reachability;
  // A missing reachability service is treated as no connection.
  if (!reachability || reachability->Current() == platform::Reachability::kNotReachable) {
    ShowNotice(app::ConstLanguage::networkError);
    return;
  }
  items::AdsManager* ads = items::AdsManager::Instance();
  if (ads == nullptr) return;
  ui::PlayButtonSE();
  ads->ShowRewardedAd(kAdTimeOutSec,
                      [self = engine::WeakRef<FriendList>(this)](items::AdsManager::AdsResult r) {
                        FriendList* list = self.Get();
                        if (list == nullptr) return;
                        // Finished and Failed both lead to a send, with a different type for each.
                        // Skipped sends nothing and only brings the music back after a delay; None
                        // does nothing.
                        switch (r) {
                          case items::AdsManager::AdsResult::Finished:
                            list->SendCoins(kCoinsAfterVideo);
                            break;
                          case items::AdsManager::AdsResult::Failed:
                            list->SendCoins(kCoinsAfterFailedVideo);
                            break;
                          case items::AdsManager::AdsResult::Skipped:
                            // The delayed call checks the weak reference again, as the list may
                            // close during the wait.
                            list->Invoke(
                                [self] {
                                  if (FriendList* l = self.Get()) l->PlayMenuMusic();
                                },
                                kBgmAfterSkipSec);
                            break;
                          case items::AdsManager::AdsResult::None:
                            break;
                        }
                      });
}

void FriendList::SendCoins(std::int32_t type) {
  // A copy, because the request outlives this call and UpdateList clears the member.
  const std::string userId = sendCoinUserId;
  // The music comes back after every answer: a failed send must not leave it off.
  const bool queued = CallServer(
      this,
      [userId, type](api::Client& client, api::OnResultDelegate done) {
        return client.SendFriendHeart(
            userId, type,
            [done = std::move(done)](api::RESULTTYPE result,
                                     const std::shared_ptr<api::Protocol>& p) {
              // Runs before `done` and needs no list, so the music returns even if the popup was
              // closed in the meantime.
              PlayMenuMusic();
              done(result, p);
            });
      },
      [](FriendList& list, const std::shared_ptr<api::Protocol>&) {
        // Set before the rebuild, so the cooldown is counted from this answer and not from the
        // time the list was opened.
        list.lastDate = list.EngineNow();
        list.UpdateList();
      });
  // A request that wasn't queued gets no answer, so the music has to be restarted here.
  if (!queued) PlayMenuMusic();
}

void FriendList::PlayMenuMusic() {
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->PlayBGM(kMenuBgm, app::GameData::Instance().enableBgmIntro);
  }
}

// The row has already asked for confirmation; this sends at once and rebuilds the list on success.
void FriendList::ReleaseFriend(const std::shared_ptr<app::userFriend>& row) {
  if (!row) return;
  const std::string userId = row->userId;
  CallServer(
      this,
      [userId](api::Client& client, api::OnResultDelegate done) {
        return client.BreakFriend(userId, std::move(done));
      },
      [](FriendList& list, const std::shared_ptr<api::Protocol>&) { list.UpdateList(); });
}

void FriendList::ResetNewMarks() {
  if (!hasNew) return;
  // Cleared before the call, so closing can't send the reset twice for one build.
  hasNew = false;
  // The list may be gone by the answer: nothing more is done with it.
  CallServer(
      this,
      [](api::Client& client, api::OnResultDelegate done) {
        return client.ResetNewFlg("5", "0", std::move(done));
      },
      [](FriendList&, const std::shared_ptr<api::Protocol>&) {});
}

void FriendList::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  // Sent while the list is still alive, since the finish callback may close every popup.
  ResetNewMarks();
  CloseWithFinish(*this, onFinish);
}

void FriendList::OnReturn() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  ResetNewMarks();
  Close();
}

// ---- FriendRelease

void FriendRelease::Show(const std::string& playerName, ui::OnOkCancelDelegate callback) {
  onOkCancel = std::move(callback);
  if (engine::Text* text = txtMsg.Get()) {
    text->SetText(ui::FillText(app::ConstLanguage::friendRelease, {playerName}));
  }
}

void FriendRelease::OnOK() {
  Answer(true);
}

void FriendRelease::OnCancel() {
  Answer(false);
}

// The first answer wins: once the dialog is no longer alive, further taps are ignored.
void FriendRelease::Answer(bool yes) {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  // Moved out before Close, which may end the dialog's members. The callback then runs with the
  // question already closed, so the list can rebuild or open another dialog.
  ui::OnOkCancelDelegate callback = std::move(onOkCancel);
  Close();
  if (callback) callback(yes);
}

}  // namespace dobon::social
