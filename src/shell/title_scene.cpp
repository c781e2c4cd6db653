/*
 * Switches the menu scene between title, home, gacha, collection and exchange. Start picks the
 * first page from the login state and the scene number left in GameData, then clears that number.
 * The Show methods share one pattern: record the page and open the curtain, hide the other pages,
 * show the chosen one, then set the bars and show the popup host. ShowTitle departs from that
 * order and runs even when the title is already open. Update passes new user data to the header
 * and drives the ads and the subscription display.
 */
#include "shell/title_scene.h"

#include <memory>

#include "app/game_data.h"
#include "app/user_data.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "net/api/client.h"
#include "platform/platform.h"
#include "shell/scene_changer.h"
#include "shell/shell_hooks.h"
#include "shell/title.h"
#include "ui/menu_popup.h"

namespace dobon::shell {
namespace {

// A weak reference, so a destroyed root reads as null instead of dangling.
engine::WeakRef<TitleScene>& CurrentRoot() {
  static engine::WeakRef<TitleScene> current;
  return current;
}

// Creates an empty record on first use and stores it in GameData, so callers here can use the
// result without a null check.
std::shared_ptr<app::userData> UserData() {
  app::GameData& data = app::GameData::Instance();
  if (!data._userData) data._userData = std::make_shared<app::userData>();
  return data._userData;
}

void PlayButtonSound() {
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
}

void CloseAllPopups() {
  if (ui::MenuPopup* popup = ui::MenuPopup::Instance()) popup->CloseAll();
}

}  // namespace

TitleScene* TitleScene::Instance() {
  return CurrentRoot().Get();
}

void TitleScene::Awake() {
  CurrentRoot() = this;
  ui::MenuRoot::Install(this);
}

void TitleScene::OnDestroy() {
  // A new scene's root may have registered itself already; the old one must not wipe that entry.
  if (CurrentRoot().Get() == this) CurrentRoot().Reset();
}

void TitleScene::Start() {
  app::GameData& data = app::GameData::Instance();
  if (!api::Client::isLogin() || UserData()->needLogin) {
    ShowTitle(false);
    // A match rejoined at start ends before any login: the way home is the saved player's
    // login, which the title runs without waiting for a tap.
    const bool home = data.selectScene == static_cast<int>(SCENE::HOME) && !UserData()->needLogin &&
                      !data.deviceKey.empty() && data.userId > 0;
    // Has to follow ShowTitle, because showing the title resets the chain flags and would undo a
    // login that had just begun.
    if (Title* page = dynamic_cast<Title*>(title.Get()); page && home) page->LoginOnItsOwn();
  } else {
    switch (data.selectScene) {
      case static_cast<int>(SCENE::TITLE):
        ShowTitle(false);
        break;
      case static_cast<int>(SCENE::GACHA):
        ShowGacha();
        break;
      case static_cast<int>(SCENE::COLLECTION):
        ShowCollection();
        break;
      case static_cast<int>(SCENE::EXCHANGE):
        ShowExchange(0);
        break;
      default:  // -1 and HOME; an unknown page opens home too
        ShowHome();
        break;
    }
  }
  // Both are spent by this load, whichever page it opened.
  data.selectScene = static_cast<int>(SCENE::NONE);
  data.selectExchangeType = 0;
}

void TitleScene::Update() {
  const TimePoint now = GetEngine().GetClock().Now();
  std::shared_ptr<app::userData> user = UserData();
  // The first frame counts as an update, so the header is filled even when nothing has changed
  // yet.
  if (user->updated || !isInited_) {
    isInited_ = true;
    user->updated = false;
    lastDate_ = now;
    if (ui::MenuHeaderBar* bar = header.Get()) bar->SetData(*user);
  }
  if (HomePage* page = home.Get()) page->UpdateAds(now, lastDate_);
  if (ui::MenuHeaderBar* bar = header.Get()) bar->UpdateSubscription(now, lastDate_);
}

void TitleScene::OnApplicationPause(bool pause) {
  // Acts on the return to the foreground, and not before the first Update has run.
  if (pause || !isInited_) return;
  // The client opens the error dialog itself when the account was wiped (code 302).
  if (api::Client* client = api::Client::Instance()) client->OnApplicationForeground();
}

// False means the page is already open, and the gacha, collection and exchange methods then leave
// it untouched.
bool TitleScene::Enter(SCENE page) {
  if (scene_ == page) return false;
  scene_ = page;
  if (SceneChanger* curtain = SceneChanger::Instance()) curtain->Open(true);
  return true;
}

// Hides the other pages but does not show the given one; the callers do that next, so two pages
// never overlap.
void TitleScene::ShowOnly(MenuPage* page) {
  for (MenuPage* each : {title.Get(), static_cast<MenuPage*>(home.Get()), gacha.Get(),
                         collection.Get(), static_cast<MenuPage*>(exchange.Get())}) {
    if (each && each != page) each->Show(false);
  }
}

void TitleScene::SetBars(bool shown, std::int32_t tab, bool isHome) {
  if (ui::MenuHeaderBar* bar = header.Get()) bar->Show(shown, isHome);
  if (ui::MenuFooterBar* bar = footer.Get()) bar->Show(shown, tab, isHome);
}

void TitleScene::ShowPopupHost() {
  if (ui::MenuPopup* popup = ui::MenuPopup::Instance()) popup->Show();
}

void TitleScene::ShowTitle(bool) {
  scene_ = SCENE::TITLE;
  if (SceneChanger* curtain = SceneChanger::Instance()) curtain->Open(true);
  // Popups are closed and the host shown before the page, since showing the title may open the
  // start notice, which a later close would take away.
  CloseAllPopups();
  ShowPopupHost();
  ShowOnly(title.Get());
  if (MenuPage* page = title.Get()) page->Show(true);
  SetBars(false, ui::MenuFooterBar::kTabHome, false);
  if (HomePage* page = home.Get()) page->ResetAds();
}

void TitleScene::ShowHome() {
  // Tested before Enter, which would catch the repeat too late: the member voices are loaded
  // first.
  if (scene_ == SCENE::HOME) return;
  std::shared_ptr<app::userData> user = UserData();
  std::int32_t memberId = user->memberId;
  if (user->oshiIdolCardHome && user->oshiIdolCardHome->memberId > 0)
    memberId = user->oshiIdolCardHome->memberId;
  ShellHooks::With("member voices", [memberId](ShellHooks& h) { h.LoadMemberVoice(memberId); });
  Enter(SCENE::HOME);
  ShowOnly(home.Get());
  if (HomePage* page = home.Get()) page->Show(true);
  SetBars(true, ui::MenuFooterBar::kTabHome, true);
  ShowPopupHost();
}

void TitleScene::ShowGacha() {
  if (!Enter(SCENE::GACHA)) return;
  ShowOnly(gacha.Get());
  if (MenuPage* page = gacha.Get()) page->Show(true);
  SetBars(true, ui::MenuFooterBar::kTabGacha, false);
  ShowPopupHost();
}

void TitleScene::ShowCollection() {
  if (!Enter(SCENE::COLLECTION)) return;
  ShowOnly(collection.Get());
  if (MenuPage* page = collection.Get()) page->Show(true);
  SetBars(true, ui::MenuFooterBar::kTabCollection, false);
  ShowPopupHost();
}

void TitleScene::ShowExchange(std::int32_t exchangeType) {
  if (!Enter(SCENE::EXCHANGE)) return;
  // 0 asks for the type stored in GameData and uses it up: a stored 3 opens type 3 and leaves 0
  // behind. Any other argument is used directly and leaves the stored value alone.
  if (exchangeType == 0) {
    app::GameData& data = app::GameData::Instance();
    exchangeType = data.selectExchangeType;
    data.selectExchangeType = 0;
  }
  ShowOnly(exchange.Get());
  if (ExchangePage* page = exchange.Get()) page->Show(true, exchangeType);
  SetBars(true, ui::MenuFooterBar::kTabExchange, false);
  ShowPopupHost();
}

void TitleScene::UpdateFooterClick(bool isClicked) {
  if (ui::MenuFooterBar* bar = footer.Get()) bar->UpdateFooterClick(isClicked);
}

void TitleScene::OpenAdBunner(const AdItemData& data) {
  // The web banner opens the browser and returns before the button sound.
  if (data.bannerType == 6) {
    if (auto browser = platform::Platform::Get().browser) browser->OpenURL(data.webUrl);
    return;
  }
  ui::MenuPopup* popup = ui::MenuPopup::Instance();
  // Sorts out the known types first, so an unknown one such as 3 neither makes a sound nor closes
  // a popup.
  switch (data.bannerType) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
      PlayButtonSound();
      break;
    default:
      return;
  }
  // Types 4, 5 and 7 to 10 clear open popups before they lead elsewhere, while 1, 2, 11 and 12
  // open their popup without closing the others.
  switch (data.bannerType) {
    case 1:
      if (popup) popup->ShowNotice();
      break;
    case 2:
      if (popup) popup->ShowEvent();
      break;
    case 4:
      CloseAllPopups();
      ShowGacha();
      break;
    case 5:
      CloseAllPopups();
      ShowExchange(0);
      break;
    case 7:
      CloseAllPopups();
      if (popup) popup->ShowMission();
      break;
    case 8:
      CloseAllPopups();
      if (popup) popup->ShowSyougouSelect(nullptr);
      break;
    case 9:
      CloseAllPopups();
      if (popup) popup->ShowIconSelect();
      break;
    case 10:
      CloseAllPopups();
      if (popup) popup->ShowSyutampSelect();
      break;
    case 11:
      if (popup) popup->ShowNoticeDetail(data.title, data.body, data.imageUrl, data.dispDt);
      break;
    case 12:
      if (popup) popup->ShowEventDetail(data.title, data.body, data.imageUrl, data.dispDt);
      break;
    default:
      break;
  }
}

}  // namespace dobon::shell
