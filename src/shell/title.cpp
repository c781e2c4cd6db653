/*
 * Greets the player and runs the login chain, in which a step starts a request or a popup and its
 * callback picks the next step. Client answers come back through Answer; like the popup callbacks
 * they hold the page weakly and do nothing once it is gone. chainRunning_ blocks taps for the
 * whole chain, while isDuringLoggoin covers the part up to the login answer. Login picks its step
 * from the stored game data, so it is both the entry and the way to go on after a login redirect,
 * newly agreed terms or a new user. ShowClientError and ShowServerError lead failures back to
 * RefreshLogin, which returns the buttons.
 */
#include "shell/title.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/utility.h"
#include "content/asset_bundle_utility.h"
#include "content/audio_clip_source.h"
#include "content/audio_manager.h"
#include "engine/builtin_resources.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "net/api/client.h"
#include "net/api/commands/account_protocols.h"
#include "net/api/protocol.h"
#include "shell/main.h"
#include "shell/title_scene.h"
#include "shell/title_screens.h"
#include "ui/button_sound.h"
#include "ui/dialog_maintenance.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"

namespace dobon::shell {
namespace {

using api::RESULTTYPE;

constexpr std::int32_t kMaintenanceCode = 5;
// Result codes that OnLogin answers with the ban dialog instead of the general error dialog.
constexpr std::int32_t kBanCodes[] = {503, 504};

void ShowIndicator(float delay) {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(delay);
}

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

// Fills the first "{0}" only; a format without the marker comes back unchanged. The 3 is the
// marker's length, so "Ver : {0}" with "1.2" gives "Ver : 1.2".
std::string Replace(std::string format, const std::string& value) {
  if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}

// A copy of the popup's template under the popup host, stacked; null when it cannot be made.
template <class... Args>
ui::AbstractPopup* CreateScreen(const ui::PopupOpener<Args...>& opener,
                                const std::string& templateName) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr || !opener) return nullptr;
  engine::Component* made =
      host->AddChild(nullptr, templateName, [&opener](engine::GameObject& root) {
        // Pick returns the opener's own popup type; the cast to the common base gives the callback
        // one return type, and the cast below goes back down from that base.
        return static_cast<engine::Component*>(opener.Pick(root));
      });
  return static_cast<ui::AbstractPopup*>(made);
}

}  // namespace

TitleScreens& TitleScreens::Get() {
  static TitleScreens screens;
  return screens;
}

std::string Title::ErrorMessage(int code) {
  return Replace(std::string(app::ConstLanguage::titleError), std::to_string(code));
}

std::string Title::TitleCallPath(std::int32_t memberId) {
  // Holds any 32-bit number with its sign and terminator. The padding is a minimum width: 12
  // becomes "012", while 1234 keeps all four digits.
  char number[16];
  std::snprintf(number, sizeof number, "%03d", memberId);
  return std::string("title_voice/np_") + number + "_1";
}

void Title::Awake() {
  // A source set before Awake is kept, which allows a fixed draw in place of the random one.
  if (!random) {
    // The generator sits behind a shared pointer so that the const call operator can advance it
    // and copies of the function go on with one sequence. The distribution includes both ends,
    // hence bound - 1.
    random = [source = std::make_shared<std::mt19937>(std::random_device{}())](int bound) {
      return std::uniform_int_distribution<int>(0, bound - 1)(*source);
    };
  }
}

// ---- showing the page

void Title::Show(bool active, bool) {
  // Hiding skips all of this and goes straight to the base class, so the resets below belong to
  // showing the page.
  if (active) {
    app::GameData& data = app::GameData::Instance();
    // The flag is consumed here, so one account transfer clears the downloaded data once and not
    // on each later showing.
    if (data.accountTransfer) {
      data.accountTransfer = false;
      ClearDownloadedAssets();
    }
    data.token.clear();  // the player is logged out whenever the title shows
    isDuringLoggoin = false;
    // A chain that was cut off by leaving the page must not keep the buttons dead when the title
    // comes back.
    chainRunning_ = false;
    redirects_ = 0;
    ShowLoadingPanel(false);
    if (content::AudioManager* audio = content::AudioManager::Instance()) {
      // The intro flag is handed over before it is cleared below, so a request for the intro holds
      // for one showing.
      audio->PlayBGM(bgm, data.enableBgmIntro);
    }
    data.enableBgmIntro = false;
    PlayTitleCall();
    ShowButtons(true);
    UpdateUserId();
    ShowStartNotice();
    if (engine::Text* text = text_app_ver.Get()) {
      const api::Client* client = api::Client::Instance();
      text->SetText(Replace(appFormat, client ? client->version : api::Client::kDefaultVersion));
    }
  }
  MenuPage::Show(active);
}

// The member of the home card wins over the user's own member. A member listed in defaultTitleCall
// gets its own call; otherwise one is drawn from the list without its first entry. With the list
// {1, 4, 9}, member 4 gives 4, while member 5 gives a bound of 2 and a draw of 1 picks index 2,
// which is 9.
std::int32_t Title::TitleCallMember() {
  const app::GameData& data = app::GameData::Instance();
  std::int32_t memberId = data._userData ? data._userData->memberId : 0;
  if (data._userData && data._userData->oshiIdolCardHome &&
      data._userData->oshiIdolCardHome->memberId > 0) {
    memberId = data._userData->oshiIdolCardHome->memberId;
  }
  const bool hasCall = std::find(defaultTitleCall.begin(), defaultTitleCall.end(), memberId) !=
                       defaultTitleCall.end();
  if (memberId >= 1 && hasCall) return memberId;
  // Any entry but the first; a list too short for that falls back to its first entry, an
  // empty one to no call.
  if (defaultTitleCall.empty()) return 0;
  if (defaultTitleCall.size() < 2) return defaultTitleCall.front();
  const int bound = static_cast<int>(defaultTitleCall.size()) - 1;
  const int drawn = random ? random(bound) : 0;
  // The clamp keeps the index inside the list even when a replaced random function returns a value
  // outside its bound.
  return defaultTitleCall[1 + std::clamp(drawn, 0, bound - 1)];
}

void Title::PlayTitleCall() {
  const std::int32_t memberId = TitleCallMember();
  content::AudioManager* audio = content::AudioManager::Instance();
  // 0 means that no call could be chosen, so nothing is loaded.
  if (memberId <= 0 || audio == nullptr) return;
  engine::AudioClipPtr clip = content::AudioClipFromAsset(
      engine::BuiltinResources::Load(TitleCallPath(memberId), engine::AssetType::kAudio));
  audio->PlayVoice(std::move(clip), false, 1.0f, 0.0);
}

void Title::UpdateUserId() {
  const std::string& publicId = app::GameData::Instance().encryptUserId;
  // A public id of "-" counts as no user yet: the display is hidden, though the text is still set.
  hasUserId = publicId != "-";
  if (engine::GameObject* display = goUserId.Get()) display->SetActive(hasUserId);
  if (engine::Text* text = text_userid.Get()) text->SetText("UserId : " + publicId);
}

void Title::Update() {
  // The id appears as soon as a user has been created.
  if (hasUserId != (app::GameData::Instance().encryptUserId != "-")) UpdateUserId();
}

void Title::ShowButtons(bool shown) {
  if (engine::GameObject* group = title_btn_group.Get()) group->SetActive(shown);
}

void Title::ShowLoadingPanel(bool shown) {
  if (engine::GameObject* panel = panel_loadtime.Get()) panel->SetActive(shown);
}

// What the start found wrong with the stored data, said before any login.
void Title::ShowStartNotice() {
  app::GameData& data = app::GameData::Instance();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  // Leaving before the flags are read keeps the lost-account notice pending while there is no
  // popup host.
  if (host == nullptr || noticeOpen_) return;
  std::string title;
  std::string text;
  // The unwritable folder comes first and is not cleared, so LoginOnItsOwn can show it again at
  // each attempt. A lost account waits for a later showing of the title in that case.
  if (!data.dataFolderUnwritable.empty()) {
    title = app::ConstLanguage::dataFolderUnwritableTitle;
    text = Replace(std::string(app::ConstLanguage::dataFolderUnwritableAlert),
                   engine::DataFolder::Path());
  } else if (data.savedAccountLost) {
    data.savedAccountLost = false;  // said once
    title = app::ConstLanguage::savedDataLostTitle;
    text = app::ConstLanguage::savedDataLostAlert;
  } else {
    return;
  }
  engine::WeakRef<Title> self(this);
  // Takes the result of opening the dialog: while it is open MayStartLogin refuses, and if it
  // could not be opened no OK would come to release the login.
  noticeOpen_ = host->ShowDialogOK(title, text, [self] {
    if (Title* page = self.Get()) page->noticeOpen_ = false;
  });
}

// ---- buttons

bool Title::MayStartLogin() const {
  const Main* main = Main::Instance();
  // Both flags are needed, since isDuringLoggoin already drops at the login answer while
  // downloads, popups and later requests still run under chainRunning_.
  return main != nullptr && main->canLogin && !isDuringLoggoin && !chainRunning_ && !noticeOpen_;
}

void Title::OnTouchTitle() {
  // Checked here as well as in LoginOnItsOwn, so that a tap without effect also makes no sound.
  if (!MayStartLogin()) return;
  ui::PlayButtonSE();
  LoginOnItsOwn();
}

void Title::LoginOnItsOwn() {
  if (!MayStartLogin()) return;
  if (!app::GameData::Instance().dataFolderUnwritable.empty()) {
    // A login could make an account whose credentials could not be kept.
    ShowStartNotice();
    return;
  }
  // The count is reset here and not in Login, because OnLogin calls Login again for a redirect; a
  // reset there would let a server redirect without end.
  redirects_ = 0;
  Login();
}

void Title::OnAccountTrans() {
  // Ignored while a chain runs, as the transfer would change the account under it.
  if (isDuringLoggoin || chainRunning_) return;
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  // Without the transfer screens nothing would ever bring the buttons back.
  if (host == nullptr || !ui::PopupOpeners::Get().AccountTransferEntrance) {
    if (engine::Engine* engine = engine::Engine::Current())
      engine->ReportError("The account transfer cannot be opened");
    return;
  }
  ShowButtons(false);
  engine::WeakRef<Title> self(this);
  // The buttons are hidden before the entrance opens, and backing out returns them.
  host->ShowAccountTransferEntrance([self](bool goesOn) {
    // Going on, the transfer screens show the title again once they are done.
    if (Title* title = self.Get(); title && !goesOn) title->ShowButtons(true);
  });
}

void Title::OnClearCache() {
  if (isDuringLoggoin || chainRunning_) return;
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  engine::WeakRef<Title> self(this);
  host->ShowDialogOKCancel(std::string(app::ConstLanguage::cacheClearTitle),
                           std::string(app::ConstLanguage::cacheClearAlert), [self](bool ok) {
                             Title* title = self.Get();
                             if (!ok || title == nullptr) return;
                             ShowIndicator(0.0f);
                             title->ClearDownloadedAssets();
                             // The indicator stays up during the delay, and MoveSplashScene takes
                             // it down before the scene is loaded.
                             title->Invoke(&Title::MoveSplashScene, kRestartAfterClearSec);
                           });
}

// Drops the bundle cache, the master data and the asset folder together, so the next login fetches
// them from a common empty state.
void Title::ClearDownloadedAssets() {
  if (content::DownLoadBundleManager* update = downLoadBundle.Get()) update->ClearCache();
  app::MasterData::Instance().Delete();
  const std::string folder = content::AssetBundleUtility::AssetFolderPath();
  // An empty path must not reach the recursive delete, where it would name no folder of the game.
  if (!folder.empty()) app::Utility::DeleteDirectory(folder);
}

void Title::MoveSplashScene() {
  HideIndicator();
  GetEngine().Scenes().Load("splash");
}

// ---- the chain

std::function<void(RESULTTYPE, const Title::ProtocolPtr&)> Title::Answer(Step step) {
  engine::WeakRef<Title> self(this);
  return [self, step](RESULTTYPE result, const ProtocolPtr& protocol) {
    if (Title* title = self.Get()) (title->*step)(result, protocol);
  };
}

// Returns true when the caller should repeat its request. With a limit of 3, the first three
// redirects in a row are followed; the fourth returns false and the caller treats REDIRECT as a
// failure. Any other result restarts the count.
bool Title::FollowRedirect(RESULTTYPE result) {
  if (result != RESULTTYPE::REDIRECT) {
    redirects_ = 0;
    return false;
  }
  if (++redirects_ > kMaxRedirects) {
    redirects_ = 0;
    return false;
  }
  return true;
}

// Tests the conditions in the order in which the data comes into being: a key is needed for a
// user, and a user for a login. A player with a key but a userId of 0 therefore resumes at
// CreateUser and does not request another key.
void Title::Login() {
  ShowButtons(false);
  isDuringLoggoin = true;
  chainRunning_ = true;
  const app::GameData& data = app::GameData::Instance();
  if (data.deviceKey.empty()) {
    CreateDeviceKey();
  } else if (data.userId == 0) {
    CreateUser();
  } else if (data.needDispKiyaku) {
    ShowKiyaku();
  } else {
    SendLogin();
  }
}

// Both flags must fall together with the buttons' return, or MayStartLogin would refuse the tap.
void Title::RefreshLogin() {
  isDuringLoggoin = false;
  chainRunning_ = false;
  ShowButtons(true);
}

void Title::SendLogin() {
  api::Client* client = api::Client::Instance();
  int error = 0;
  // The indicator goes up only for a request that was started; otherwise no answer would come to
  // hide it, and the local error code picks the message.
  if (client != nullptr && client->Login(error, Answer(&Title::OnLogin))) {
    ShowIndicator(0.0f);
    return;
  }
  if (error == api::LoginProtocol::kErrorKeys) {
    ShowClientError(err_Login);
  } else if (error == api::LoginProtocol::kErrorCommon) {
    ShowClientError(err_Login_Base);
  } else {
    ShowClientError(err_Login_Unknown);
  }
}

void Title::OnLogin(RESULTTYPE result, const ProtocolPtr& protocol) {
  HideIndicator();
  // Only the login phase ends here; chainRunning_ stays set, so taps remain blocked through the
  // steps that follow.
  isDuringLoggoin = false;
  if (FollowRedirect(result)) {
    Login();
    return;
  }
  if (result != RESULTTYPE::SUCCESS) {
    const bool banned = protocol && std::find(std::begin(kBanCodes), std::end(kBanCodes),
                                              protocol->resultCode) != std::end(kBanCodes);
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    // Without a host the ban falls through to ShowServerError, which then returns the buttons.
    if (banned && host != nullptr) {
      // The dialog reloads the menu scene, whose title shows the buttons again.
      host->ShowBanErrorDialog(protocol->dialogMsg);
      return;
    }
    ShowServerError(result, protocol);
    return;
  }
  // A null or different protocol gives a null pointer here, which counts as no outdated groups and
  // skips the download.
  auto* login = dynamic_cast<api::LoginProtocol*>(protocol.get());
  std::vector<std::int32_t> groups;
  if (login != nullptr && login->masterGroupIdList) groups = *login->masterGroupIdList;
  if (!groups.empty()) {
    ShowIndicator(0.0f);
    DownloadMasterData(std::move(groups));
    return;
  }
  AfterMasterData();
}

void Title::CreateDeviceKey() {
  api::Client* client = api::Client::Instance();
  // A missing client and a refused request share one error, as neither will lead to an answer.
  if (client == nullptr || !client->CreateDeviceKey(Answer(&Title::OnCreateDeviceKey))) {
    ShowClientError(err_CreateDeviceKey);
    return;
  }
  ShowIndicator(kIndicatorDelaySec);
}

void Title::OnCreateDeviceKey(RESULTTYPE result, const ProtocolPtr& protocol) {
  HideIndicator();
  if (FollowRedirect(result)) {
    CreateDeviceKey();
  } else if (result != RESULTTYPE::SUCCESS) {
    ShowServerError(result, protocol);
  } else {
    // Goes on to the user directly instead of through Login, so the terms and the name always
    // follow a new key.
    CreateUser();
  }
}

// Chains two popups: the terms, then the name input, whose callback sends the request. Declining
// the terms stops the chain without an error dialog.
void Title::CreateUser() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  // Checked before anything opens, because without the terms popup its callback would never run
  // and the buttons would stay hidden.
  if (host == nullptr || !ui::PopupOpeners::Get().Riyoukiyaku) {
    ShowClientError(err_Riyoukiyaku_Instance);
    return;
  }
  engine::WeakRef<Title> self(this);
  host->ShowRiyoukiyaku(true, [self](bool agreed) {
    Title* title = self.Get();
    if (title == nullptr) return;
    if (!agreed) {
      title->RefreshLogin();
      return;
    }
    const TitleScreens& screens = TitleScreens::Get();
    ui::AbstractPopup* input =
        CreateScreen(screens.PlayerNameInput, title->playerNameInputTemplate);
    if (input == nullptr) {
      title->ShowClientError(err_NameInput_Instance);
      return;
    }
    screens.PlayerNameInput.Show(*input, std::string(), [self](const std::string& name) {
      // The page is looked up again, since it may have gone while the player was typing.
      if (Title* t = self.Get()) t->SendCreateUser(name);
    });
  });
}

void Title::SendCreateUser(const std::string& name) {
  api::Client* client = api::Client::Instance();
  if (client == nullptr || !client->CreateUser(name, Answer(&Title::OnCreateUser))) {
    ShowClientError(err_CreateUser);
    return;
  }
  ShowIndicator(kIndicatorDelaySec);
}

void Title::OnCreateUser(RESULTTYPE result, const ProtocolPtr& protocol) {
  HideIndicator();
  if (FollowRedirect(result)) {
    CreateUser();  // from the terms again
  } else if (result != RESULTTYPE::SUCCESS) {
    ShowServerError(result, protocol);
  } else {
    // Login runs again after the delay and picks the next step from the data as it then stands,
    // including terms that still need agreement.
    Invoke(&Title::Login, kLoginAfterCreateSec);
  }
}

void Title::ShowKiyaku() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr || !ui::PopupOpeners::Get().Riyoukiyaku) {
    ShowClientError(err_Riyoukiyaku_Instance);
    return;
  }
  engine::WeakRef<Title> self(this);
  // Agreeing stores the new terms version and clears the flag before the callback.
  host->ShowRiyoukiyaku(true, [self](bool agreed) {
    Title* title = self.Get();
    if (title == nullptr) return;
    if (agreed) {
      // With the flag cleared, Login now passes this step and sends the login request.
      title->Login();
    } else {
      title->RefreshLogin();
    }
  });
}

// Stores the remaining groups and requests the first one after the interval. OnMasterData removes
// it and calls back here, so {3, 7} is fetched as 3, then 7, and saved once the list is empty.
void Title::DownloadMasterData(std::vector<std::int32_t> groups) {
  masterGroups_ = std::move(groups);
  engine::WeakRef<Title> self(this);
  Invoke(
      [self] {
        Title* title = self.Get();
        if (title == nullptr || title->masterGroups_.empty()) return;
        api::Client* client = api::Client::Instance();
        if (client == nullptr || !client->GetMasterData(title->masterGroups_.front(), {},
                                                        title->Answer(&Title::OnMasterData))) {
          title->ShowClientError(err_Login);
        }
      },
      kMasterDataIntervalSec);
}

void Title::OnMasterData(RESULTTYPE result, const ProtocolPtr& protocol) {
  // A failure leaves before Save, so a partly fetched set is not written by this step.
  if (result != RESULTTYPE::SUCCESS) {
    HideIndicator();
    ShowServerError(result, protocol);
    return;
  }
  if (!masterGroups_.empty()) masterGroups_.erase(masterGroups_.begin());
  if (!masterGroups_.empty()) {
    // The by-value parameter takes the list over before it is assigned back to the member, so the
    // move does not lose the remaining groups.
    DownloadMasterData(std::move(masterGroups_));
    return;
  }
  app::MasterData::Instance().Save();
  AfterMasterData();
}

// The meeting point of both paths, with and without a master data download.
void Title::AfterMasterData() {
  if (app::GameData::Instance().needDistEventReward) {
    DistEventReward();
  } else {
    UpdateAssets();
  }
}

void Title::DistEventReward() {
  // Cleared before the request goes out, so a failure does not leave the reward marked as due.
  app::GameData::Instance().needDistEventReward = false;
  api::Client* client = api::Client::Instance();
  if (client == nullptr || !client->DistEventReward(Answer(&Title::OnDistEventReward))) {
    ShowClientError(err_distEventReward);
    return;
  }
  ShowIndicator(kIndicatorDelaySec);
}

void Title::OnDistEventReward(RESULTTYPE result, const ProtocolPtr& protocol) {
  HideIndicator();
  if (result != RESULTTYPE::SUCCESS) {
    ShowServerError(result, protocol);
  } else {
    UpdateAssets();
  }
}

void Title::UpdateAssets() {
  ShowIndicator(0.0f);
  ShowLoadingPanel(true);
  content::DownLoadBundleManager* update = downLoadBundle.Get();
  engine::WeakRef<Title> self(this);
  const bool started = update != nullptr && update->DownLoadAssetBundle([self](bool goOn) {
    if (Title* title = self.Get()) title->OnAssetsUpdated(goOn);
  });
  // An update that did not start is handled like one that ended with false, so the panel closes
  // and the buttons return.
  if (!started) {
    HideIndicator();
    OnAssetsUpdated(false);
  }
}

void Title::OnAssetsUpdated(bool goOn) {
  ShowLoadingPanel(false);
  if (!goOn) {
    // The update has shown its own failure; the player starts again with a tap.
    app::GameData::Instance().token.clear();
    RefreshLogin();
    return;
  }
  Invoke(&Title::AfterAssetUpdate, 0.0);  // the next frame
}

// The stored user decides how much of the introduction is left. A player with a member but no
// finished first gacha goes straight to the draw, without the prologue.
void Title::AfterAssetUpdate() {
  const std::shared_ptr<app::userData>& user = app::GameData::Instance()._userData;
  if (!user) {
    ShowClientError(err_UserData);
  } else if (user->memberId <= 0) {
    SelectOshimen();
  } else if (user->isEndTutorialGacha) {
    GoHome();
  } else {
    FirstGacha();
  }
}

void Title::SelectOshimen() {
  const TitleScreens& screens = TitleScreens::Get();
  ui::AbstractPopup* picker = CreateScreen(screens.OshimenSelect, oshimenSelectTemplate);
  if (picker == nullptr) {
    ShowClientError(err_OshimenSelect_Instance);
    return;
  }
  engine::WeakRef<Title> self(this);
  screens.OshimenSelect.Show(*picker, [self](std::int32_t memberId) {
    Title* title = self.Get();
    if (title == nullptr) return;
    api::Client* client = api::Client::Instance();
    // The picker is already open at this point, so a request that cannot start has its own code,
    // apart from a picker that could not be made.
    if (client == nullptr ||
        !client->SelectOshiMember(memberId, title->Answer(&Title::OnSelectOshimen))) {
      title->ShowClientError(err_OshimenSelect_Api);
      return;
    }
    ShowIndicator(kIndicatorDelaySec);
  });
}

void Title::OnSelectOshimen(RESULTTYPE result, const ProtocolPtr& protocol) {
  HideIndicator();
  if (result != RESULTTYPE::SUCCESS) {
    ShowServerError(result, protocol);
    return;
  }
  const std::shared_ptr<app::userData>& user = app::GameData::Instance()._userData;
  // A player who already finished the first gacha skips both the prologue and the draw.
  if (user && user->isEndTutorialGacha) {
    GoHome();
  } else {
    ShowPrologue();
  }
}

void Title::ShowPrologue() {
  const TitleScreens& screens = TitleScreens::Get();
  ui::AbstractPopup* prologue = CreateScreen(screens.Prologue, prologueTemplate);
  if (prologue == nullptr) {
    ShowClientError(err_Prologue_Instance);
    return;
  }
  engine::WeakRef<Title> self(this);
  // The draw waits until the prologue reports its end.
  screens.Prologue.Show(*prologue, true, [self] {
    if (Title* title = self.Get()) title->FirstGacha();
  });
}

void Title::FirstGacha() {
  api::Client* client = api::Client::Instance();
  if (client == nullptr || !client->Gacha(kFirstGachaId, 0, Answer(&Title::OnFirstGacha))) {
    ShowClientError(err_FirstGacha);
    return;
  }
  ShowIndicator(kIndicatorDelaySec);
}

void Title::OnFirstGacha(RESULTTYPE result, const ProtocolPtr& protocol) {
  HideIndicator();
  if (result != RESULTTYPE::SUCCESS) {
    ShowServerError(result, protocol);
    return;
  }
  // The draw scene opens home when it is done.
  app::GameData::Instance().selectScene = static_cast<int>(TitleScene::SCENE::NONE);
  if (Main* main = Main::Instance()) main->LoadGacha();
}

void Title::GoHome() {
  // The chain ends here by success, so the flag falls without RefreshLogin and the buttons stay
  // hidden.
  chainRunning_ = false;
  if (TitleScene* root = TitleScene::Instance()) root->ShowHome();
}

// ---- errors

void Title::ShowClientError(int code) {
  HideIndicator();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  engine::WeakRef<Title> self(this);
  auto refresh = [self] {
    if (Title* title = self.Get()) title->RefreshLogin();
  };
  // When the dialog cannot be opened its OK will never come, so the page refreshes at once.
  if (host == nullptr || !host->ShowDialogOK(std::string(), ErrorMessage(code), refresh)) {
    RefreshLogin();
  }
}

void Title::ShowServerError(RESULTTYPE result, const ProtocolPtr& protocol) {
  HideIndicator();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) {
    RefreshLogin();
    return;
  }
  engine::WeakRef<Title> self(this);
  auto refresh = [self] {
    if (Title* title = self.Get()) title->RefreshLogin();
  };
  // Maintenance has its own dialog and must return before the general one, or the player would see
  // two.
  if (protocol && protocol->resultCode == kMaintenanceCode) {
    if (ui::DialogMaintenance* dialog = host->AddMaintenanceDialog()) {
      dialog->Show(refresh);
    } else {
      RefreshLogin();
    }
    return;
  }
  // The dialog itself may then reload the menu scene.
  host->ShowAPIErrorDialog(
      result, protocol, [refresh](int) { refresh(); }, false);
}

}  // namespace dobon::shell
