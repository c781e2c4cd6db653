#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"
#include "ui/image_number.h"

namespace dobon::social {

// The entry popup of the friend features: the player's public id, the badges of new friends
// and of received applications, the four lists, and invitation links posted to LINE or
// Twitter.
class FriendMenu : public ui::AbstractPopup {
 public:
  enum SNS_TYPE : std::int32_t { sns_line = 0, sns_twitter = 1 };
  static constexpr std::int32_t budge_friend = 5;
  static constexpr std::int32_t budge_pending = 6;

  // Scene data.
  engine::WeakRef<engine::Text> txtUserId;
  engine::WeakRef<engine::GameObject> goNewFriend;
  engine::WeakRef<ui::ImageNumber> newFriendNum;
  engine::WeakRef<engine::GameObject> goWaitNums;
  engine::WeakRef<ui::ImageNumber> waitnum;
  std::string friendListTemplate = "FriendList";
  std::string friendSearchTemplate = "FriendSearch";
  std::string friendApprovalTemplate = "FriendApproval";
  std::string friendRequestTemplate = "FriendRequest";

  std::int32_t newFriendCount = 0;
  std::int32_t waitCount = 0;

  void OnFriendList();
  void OnFriendSearch();
  void OnFriendWait();
  void OnFriendRequest();
  void OnLine();
  void OnTwitter();
  void OnClose();
  void RequestSNSUrl(SNS_TYPE type);
  // Post the text through the social-share service; an empty text posts nothing.
  static void SendLine(const std::string& text);
  static void SendTwitter(const std::string& text);

 protected:
  void Start() override;
  void Update() override;

 private:
  template <class List>
  void OpenList(const std::string& templateName);
  void RefreshBadges(bool always);
};

// Copies the player's public id or the account-transfer password to the clipboard, and shows
// the copied mark. What is copied is never logged.
class CopyClipboard : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> goAnimation;  // the copied mark

  void OnCopyUserId();
  void OnCopyPassword();
  void HideAnimation();

 private:
  void Copy(const std::string& text);
};

}  // namespace dobon::social
