/*
 * Keeps the two badges of the friend menu in step with the user state by polling it each frame,
 * opens the four lists through one shared template, and posts invitations. An invitation goes from
 * the tap through RequestSNSUrl and a server call to SendLine or SendTwitter, so nothing is posted
 * before the server has answered with the text. The menu remembers the counts it last drew; ids,
 * badge rows and account type are read afresh from GameData. The clipboard component works by
 * itself and shares only GameData with the menu.
 */
#include "social/friend_menu.h"

#include <utility>

#include "app/app_config.h"
#include "app/const_language.h"
#include "app/game_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "content/audio_manager.h"
#include "net/api/commands/social_protocols.h"
#include "platform/platform.h"
#include "platform/social_share.h"
#include "social/friend_applications.h"
#include "social/friend_list.h"
#include "social/server_call.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::social {

namespace {

// A count of 0 hides the badge. The digits are set even then, so a badge that is shown again never
// starts with an old number. Either widget may be absent.
void ShowBadge(const engine::WeakRef<engine::GameObject>& badge,
               const engine::WeakRef<ui::ImageNumber>& number, std::int32_t count) {
  if (engine::GameObject* object = badge.Get()) object->SetActive(count > 0);
  if (ui::ImageNumber* digits = number.Get()) digits->set_value(count);
}

}  // namespace

void FriendMenu::Start() {
  if (engine::Text* text = txtUserId.Get()) {
    text->SetText(app::GameData::Instance().encryptUserId);
  }
  // Drawn without waiting for a change: both remembered counts start at 0, so a user state of 0
  // would look unchanged and the badges would stay as the template built them.
  RefreshBadges(true);
}

void FriendMenu::Update() {
  RefreshBadges(false);
}

// Redraws when a count differs from the remembered one, or when `always` is set. A type without a
// row keeps its last count: after a friend row of 2, an absent row still shows 2, while a row with
// dispCnt 0 hides the badge.
void FriendMenu::RefreshBadges(bool always) {
  const auto& info = app::GameData::Instance()._userInfo;
  const auto& badges = info ? info->userIconBudgeList : nullptr;
  bool changed = always;
  if (badges) {
    for (const auto& row : *badges) {
      if (!row) continue;
      if (row->budgeType == budge_friend && row->dispCnt != newFriendCount) {
        newFriendCount = row->dispCnt;
        changed = true;
      }
      if (row->budgeType == budge_pending && row->dispCnt != waitCount) {
        waitCount = row->dispCnt;
        changed = true;
      }
    }
  }
  if (!changed) return;
  ShowBadge(goNewFriend, newFriendNum, newFriendCount);
  ShowBadge(goWaitNums, waitnum, waitCount);
}

template <class List>
void FriendMenu::OpenList(const std::string& templateName) {
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  List* list = host->AddChild<List>(nullptr, templateName);
  if (list == nullptr) return;
  // The list's close button leaves every popup; its return button only the list. The host is
  // held weakly: the list may report after a scene load.
  list->Show([host = engine::WeakRef<ui::MenuPopup>(host)] {
    if (ui::MenuPopup* h = host.Get()) h->CloseAll();
  });
}

void FriendMenu::OnFriendList() {
  OpenList<FriendList>(friendListTemplate);
}

void FriendMenu::OnFriendSearch() {
  OpenList<FriendSearch>(friendSearchTemplate);
}

void FriendMenu::OnFriendWait() {
  OpenList<FriendApproval>(friendApprovalTemplate);
}

void FriendMenu::OnFriendRequest() {
  OpenList<FriendRequest>(friendRequestTemplate);
}

void FriendMenu::OnLine() {
  ui::PlayButtonSE();
  RequestSNSUrl(sns_line);
}

void FriendMenu::OnTwitter() {
  ui::PlayButtonSE();
  RequestSNSUrl(sns_twitter);
}

void FriendMenu::OnClose() {
  // A tap that reaches a popup already closed plays no sound and closes nothing.
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// An idol account gets a notice and no request is sent. The type is captured by value because the
// answer comes after this call has returned.
void FriendMenu::RequestSNSUrl(SNS_TYPE type) {
  const auto& user = app::GameData::Instance()._userData;
  if (user && user->IsIdolAccount()) {
    ShowNotice(app::ConstLanguage::friendNoUse);
    return;
  }
  CallServer(
      this,
      [](api::Client& client, api::OnResultDelegate done) {
        return client.CreateSnsInviteUrl(std::move(done));
      },
      [type](FriendMenu&, const std::shared_ptr<api::Protocol>& protocol) {
        // An answer of another type gives null here and posts nothing.
        const auto answer = std::dynamic_pointer_cast<api::createSnsInviteUrl>(protocol);
        if (!answer) return;
        if (type == sns_twitter) {
          SendTwitter(answer->urlMessage);
        } else {
          SendLine(answer->urlMessage);
        }
      });
}

void FriendMenu::SendLine(const std::string& text) {
  if (text.empty()) return;
  const auto& share = platform::Platform::Get().socialShare;
  if (!share) return;
  // LINE has no web page to fall back on, unlike Twitter below, so a missing app ends in a notice.
  share->Post(platform::SocialService::kLine, text, [](platform::SocialShare::Result result) {
    if (result == platform::SocialShare::Result::kNotAvailable) {
      ShowNotice(app::ConstLanguage::friendNoLineInstall);
    }
  });
}

void FriendMenu::SendTwitter(const std::string& text) {
  if (text.empty()) return;
  const auto& share = platform::Platform::Get().socialShare;
  if (!share) return;
  // The callback owns a copy of the text, since it may run when the caller's string is gone.
  share->Post(platform::SocialService::kTwitter, text,
              [text](platform::SocialShare::Result result) {
                if (result != platform::SocialShare::Result::kNotAvailable) return;
                // No Twitter app: the service's web share page instead.
                const auto& browser = platform::Platform::Get().browser;
                if (browser) {
                  browser->OpenURL(platform::WebShareUrl(
                      platform::SocialService::kTwitter,
                      app::AppConfig::Current().shareHostTwitter, text));
                }
              });
}

// ---- CopyClipboard

void CopyClipboard::OnCopyUserId() {
  const std::string& id = app::GameData::Instance().encryptUserId;
  if (id == "-") return;  // no id yet
  Copy(id);
}

void CopyClipboard::OnCopyPassword() {
  const auto& user = app::GameData::Instance()._userData;
  if (!user || user->password.empty()) return;
  Copy(user->password);
}

// The mark stays on until HideAnimation is called.
void CopyClipboard::Copy(const std::string& text) {
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->StopMemberVoice();
  ui::PlayButtonSE();
  if (const auto& clipboard = platform::Platform::Get().clipboard) clipboard->SetText(text);
  if (engine::GameObject* mark = goAnimation.Get()) mark->SetActive(true);
}

void CopyClipboard::HideAnimation() {
  if (engine::GameObject* mark = goAnimation.Get()) mark->SetActive(false);
}

}  // namespace dobon::social
