#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/records/social_records.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "social/friend_item_base.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::social {

// One friend: the send-coins and remove buttons and the "new" mark.
class FriendListItem : public FriendItemBase {
 public:
  static constexpr const char* kTemplate = "FriendListItem";
  using OnFriend = std::function<void(const std::shared_ptr<app::userFriend>&)>;

  engine::WeakRef<engine::Button> btnHeartSend;
  engine::WeakRef<engine::GameObject> goNew;
  std::shared_ptr<app::userFriend> friend_;
  OnFriend onFriendHeartSend;
  OnFriend onFriendRelease;

  void SetData(std::shared_ptr<app::userFriend> row, OnFriend onHeartSend, OnFriend onRelease);
  void OnHeartSend();
  void OnRelease();
  // The send button takes taps only when the cool-down is over and the friend may get coins.
  void ChangeHeartSend(bool enable);
};

// The player's friends against the friend limit. A friend can be removed after a question,
// and be sent coins once per cool-down, each send paid for by a rewarded video. The cool-down
// counts on the engine's clock from the answer that carried it, so a change of the device's
// clock neither skips nor stretches it.
class FriendList : public ui::AbstractPopup {
 public:
  static constexpr float kAdTimeOutSec = 5.0f;
  static constexpr double kBgmAfterSkipSec = 0.5;
  static constexpr std::int32_t kCoinsAfterVideo = 21;
  static constexpr std::int32_t kCoinsAfterFailedVideo = 11;

  // Scene data.
  engine::WeakRef<engine::Text> txtListCount;
  engine::WeakRef<engine::GameObject> goParent;
  engine::WeakRef<engine::GameObject> goNothing;
  engine::WeakRef<engine::Text> txtAdTime;
  engine::WeakRef<engine::GameObject> goAdText;
  std::string itemTemplate = FriendListItem::kTemplate;

  std::vector<engine::WeakRef<FriendListItem>> friendListItems;
  ui::OnOkDelegate onFinish;
  double lastDate = 0.0;  // engine time (unscaled) at which userData.remainSecH was taken
  bool enableAd = false;
  std::string sendCoinUserId;
  bool Inited = false;
  bool hasNew = false;

  // Asks the server for the friends; the rows follow its answer.
  void Show(ui::OnOkDelegate onFinish);
  // Leaves every popup (the finish callback) or only this list.
  void OnClose();
  void OnReturn();

  // What is left of `remainSec` after `elapsedSec`, counting whole seconds only.
  static std::int32_t Remaining(std::int32_t remainSec, double elapsedSec);
  // "mm:ss", both at least two digits.
  static std::string CoolDownText(std::int32_t remainingSec);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateList();
  void ChangeAdState();
  void SendHeartFriend(const std::shared_ptr<app::userFriend>& row);
  void WatchVideo();
  void SendCoins(std::int32_t type);
  static void PlayMenuMusic();
  void ReleaseFriend(const std::shared_ptr<app::userFriend>& row);
  void ResetNewMarks();
  double EngineNow() const;
};

// The question before a friend is removed.
class FriendRelease : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::Text> txtMsg;
  ui::OnOkCancelDelegate onOkCancel;

  void Show(const std::string& playerName, ui::OnOkCancelDelegate onOkCancel);
  void OnOK();
  void OnCancel();

 private:
  void Answer(bool yes);
};

}  // namespace dobon::social
