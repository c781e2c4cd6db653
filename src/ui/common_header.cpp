/*
 * Shows the player's name, rank, hearts, coins and messages in the menu's top bar and runs its
 * heart and post buttons. Show() sets the bar up for a page and clears the remembered message;
 * Update() then follows the user record frame by frame, handling messages on the home page alone.
 * SetData() and UpdateSubscription() fill in the numbers and the countdown when called. Popups and
 * requests answer later, so callbacks that need the bar hold it weakly.
 */
#include "ui/common_header.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "net/api/client.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/menu_root.h"

namespace dobon::ui {
namespace {

// Null while there is no user data. The record stays owned by GameData, so the pointer is fetched
// anew in each method and not kept.
app::userData* User() {
  return app::GameData::Instance()._userData.get();
}

void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// "1:05:" for 3909 s: hours without a leading zero, the minutes of the hour as two digits.
std::string HoursAndMinutes(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60));
  return text;
}

std::string TwoDigits(std::int64_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

}  // namespace

Common_header::Services& Common_header::Services::Get() {
  static Services services;
  return services;
}

void Common_header::Show(bool active, bool isHome) {
  if (active) {
    isHome_ = isHome;
    const app::userData* user = User();
    playerName = user ? user->playerName : std::string();
    SetText(txtName, playerName);

    SetPostButton(false);
    // Forgetting the id makes the next Update() on the home page present a waiting message again.
    messageId = 0;
    SetMessageInfo(false);
    if (isHome && user && user->IsIdolAccount()) SetPostButton(true);

    if (engine::Button* button = btnHeart.Get()) button->SetInteractable(true);
    const MenuRoot* root = MenuRoot::Current();
    // Without a root the tab is -1 and the title keeps its picture, as it does for a tab past the
    // end of spTitles.
    const int tab = root ? MenuRoot::TabOf(root->CurrentScene()) : -1;
    engine::Image* title = imgTitle.Get();
    if (title != nullptr && tab >= 0 && static_cast<std::size_t>(tab) < spTitles.size()) {
      title->SetSprite(spTitles[static_cast<std::size_t>(tab)]);
    }
  }
  Owner().SetActive(active);
}

void Common_header::SetData(const app::userData& userData) {
  SetText(txtRank, std::to_string(userData.playerRank));
  ShowHearts(userData.heart);
  // The hearts beyond the five pictures.
  SetText(txtHeart, userData.heart > kMaxHeart ? std::to_string(userData.heart - kMaxHeart) : "0");
  SetText(txtHeartItem, std::to_string(userData.heartItemCnt));
  SetText(txtCoin, std::to_string(userData.coin));
}

void Common_header::UpdateSubscription(TimePoint now, TimePoint lastDate) {
  app::userData* user = User();
  if (user == nullptr) return;
  // A clock set back does not lengthen the countdown the server gave.
  const std::int64_t elapsed =
      std::max<std::int64_t>(0, std::chrono::floor<std::chrono::seconds>(now - lastDate).count());
  // For example, 100 s given and 40 s elapsed leave 60 s.
  const std::int64_t remaining = static_cast<std::int64_t>(user->remainSecRSS2) - elapsed;

  std::int32_t hearts = user->heart;
  if (remaining <= 0) {
    // The flag is used up by the refill, so hearts spent afterwards are not given back by the next
    // call.
    if (user->isAutoHeratRecover) {
      user->isAutoHeratRecover = false;
      hearts = kMaxHeart;
    }
  } else {
    SetText(subscription.txtTime, HoursAndMinutes(remaining));
    SetText(subscription.txtTimeSec, TwoDigits(remaining % 60));
    // Rounded up, so a heart counts as missing until its whole span has passed: one second left
    // still means one missing, and kSecondsPerHeart + 1 seconds mean two.
    const std::int64_t missing = (remaining + kSecondsPerHeart - 1) / kSecondsPerHeart;
    hearts = static_cast<std::int32_t>(std::max<std::int64_t>(0, kMaxHeart - missing));
  }
  // Written to the user record too, so that the heart button decides on the same count the bar
  // shows.
  user->heart = hearts;
  ShowHearts(hearts);
  SetShown(subscription.goSubscription.Get(), remaining > 0);
}

void Common_header::ShowHearts(std::int32_t hearts) {
  for (std::size_t i = 0; i < imgHeart.size(); ++i) {
    if (engine::Image* image = imgHeart[i].Get()) {
      // Compared as signed numbers: 3 hearts light pictures 0 to 2, and a negative count lights
      // none instead of wrapping to a huge value.
      image->Owner().SetActive(static_cast<std::int64_t>(i) < hearts);
    }
  }
}

void Common_header::SetPostButton(bool shown) {
  if (engine::Button* button = btnTweet.Get()) button->Owner().SetActive(shown);
}

void Common_header::SetMessageInfo(bool shown) {
  SetShown(messageInfo.Get(), shown);
}

void Common_header::Update() {
  const app::userData* user = User();
  if (user == nullptr) return;
  if (user->memberId != memberId) {
    const auto& members = app::MasterData::Instance().mstIdolMemberList;
    // The id is taken over only once the master list knows it; until then the lookup is repeated
    // each frame.
    if (members && members->FindById(user->memberId)) memberId = user->memberId;
  }
  if (user->playerName != playerName) {
    playerName = user->playerName;
    SetText(txtName, playerName);
  }
  if (isHome_) UpdateMessageInfo(*user);
}

void Common_header::UpdateMessageInfo(const app::userData& userData) {
  const auto& message = userData.idolMessage;
  if (message && message->messageId > 0) {
    // A message is presented once; without this the balloon would be filled in again every frame.
    if (message->messageId == messageId) return;
    messageId = message->messageId;
    SetPostButton(false);
    engine::GameObject* balloon = messageInfo.Get();
    if (balloon == nullptr) return;
    balloon->SetActive(true);
    if (const auto& show = Services::Get().ShowMessageInfo) {
      show(*balloon);
    } else {
      Owner().GetEngine().ReportError("No message balloon service: the message is not filled in");
    }
    return;
  }
  // Forgotten, so that the message shows again should it come back.
  messageId = 0;
  SetMessageInfo(false);
  SetPostButton(userData.IsIdolAccount());
}

void Common_header::OnClickHeartShop() {
  PlayButtonSE();
  const app::userData* user = User();
  MenuPopup* host = MenuPopup::Instance();
  const auto& opener = Services::Get().UseHeartItemConfirm;
  if (user == nullptr || host == nullptr) return;
  if (!opener) {
    Owner().GetEngine().ReportError("No opener for the popup UseHeartItemConfirm: nothing opened");
    return;
  }
  // The lambda holds opener by reference, which stays valid because Services is a static object.
  auto* popup = static_cast<AbstractPopup*>(host->AddChild(
      nullptr, useHeartItemConfirm,
      [&opener](engine::GameObject& root) -> engine::Component* { return opener.Pick(root); }));
  if (popup == nullptr) return;

  if (user->heart > kMaxHeart - 1) {
    opener.Show(*popup, HEART_FULL, nullptr);
  } else if (user->heartItemCnt <= 0) {
    // The popup is closed whatever the answer; the weak reference covers one that is already gone.
    opener.Show(*popup, NO_HEART, [confirm = engine::WeakRef<AbstractPopup>(popup)](bool) {
      if (AbstractPopup* p = confirm.Get()) p->Close();
    });
  } else {
    opener.Show(*popup, HEART_CONFIRM, [self = engine::WeakRef<Common_header>(this)](bool use) {
      Common_header* header = self.Get();
      if (use && header != nullptr) header->UseHeartItem();
    });
  }
}

void Common_header::UseHeartItem() {
  auto onResult = [self = engine::WeakRef<Common_header>(this)](
                      api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
    // Hidden before the check on the bar, or the indicator would stay on screen when the bar is
    // gone.
    if (Indicator* indicator = Indicator::Instance()) indicator->Hide();
    // The bar went with its scene: nothing is left to tell.
    if (!self) return;
    MenuPopup* host = MenuPopup::Instance();
    if (host == nullptr) return;
    if (result != api::RESULTTYPE::SUCCESS) {
      host->ShowAPIErrorDialog(result, protocol, nullptr, false);
      return;
    }
    // The answer's user data reaches the bar through the menu root's refresh.
    host->ShowDialogOK("", std::string(app::ConstLanguage::headerHeartRecover));
  };
  api::Client* client = api::Client::Instance();
  // The indicator appears only when the client took the request, since it is the result callback
  // that hides it again.
  if (client != nullptr && client->UseHeartItem(std::move(onResult))) {
    if (Indicator* indicator = Indicator::Instance()) indicator->Show(1.0f);
  }
}

void Common_header::OnClickTweet() {
  const app::userData* user = User();
  // Tested before the sound, so a tap that does nothing is silent too.
  if (user == nullptr || !user->IsIdolAccount()) return;
  PlayButtonSE();
  if (MenuPopup* host = MenuPopup::Instance()) host->ShowMessage();
}

}  // namespace dobon::ui
