#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/down_load_bundle_manager.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "net/api/result_type.h"
#include "shell/menu_page.h"

namespace dobon::api {
class Protocol;
}

namespace dobon::shell {

// The first page of the menu scene. It greets the player with the title music and a member's
// title call, shows the app version and the player's public id, and on a tap runs the login
// chain, strictly one step after the other with at most one request in flight:
//   device key (none stored) -> terms, name, user (a new player) -> terms (when they must be
//   agreed again) -> login -> the outdated master groups, 0.2 s apart, then one save -> the
//   event reward (when asked) -> the asset update -> the favourite member (none chosen) ->
//   the prologue (right after that choice) -> the first gacha (never drawn), else home.
// Every failure ends in a dialog after which the buttons come back; a tap retries from the
// first step whose condition still holds. Two further buttons start an account transfer and
// clear the caches.
class Title : public MenuPage {
 public:
  // Client-side errors shown to the player with the code in the message.
  enum title_errorcode : int {
    err_CreateDeviceKey = -1001,
    err_Riyoukiyaku_Instance = -1002,
    err_Riyoukiyaku_Api = -1003,
    err_NameInput_Instance = -1004,
    err_CreateUser = -1005,
    err_OshimenSelect_Instance = -1007,
    err_OshimenSelect_Api = -1008,
    err_Prologue_Instance = -1009,
    err_FirstGacha = -1010,
    err_UserData = -1011,
    err_Login = -1012,
    err_Login_Base = -1013,
    err_Login_Unknown = -1014,
    err_distEventReward = -1015,
  };

  static constexpr double kLoginAfterCreateSec = 1.0;
  static constexpr double kMasterDataIntervalSec = 0.2;
  static constexpr double kRestartAfterClearSec = 1.0;
  static constexpr float kIndicatorDelaySec = 1.0f;
  // A server that keeps redirecting is followed this many times in a row, then it is a failure.
  static constexpr int kMaxRedirects = 3;
  static constexpr std::int32_t kFirstGachaId = 2;

  // Scene data.
  std::string appFormat = "Ver : {0}";
  std::string bgm;
  std::string playerNameInputTemplate = "PlayerNameInput";
  std::string oshimenSelectTemplate = "OshimenSelect";
  std::string prologueTemplate = "Prologue";
  engine::WeakRef<engine::GameObject> title_btn_group;
  engine::WeakRef<engine::Text> text_app_ver;
  engine::WeakRef<engine::Text> text_userid;
  engine::WeakRef<engine::GameObject> goUserId;
  engine::WeakRef<content::DownLoadBundleManager> downLoadBundle;
  engine::WeakRef<engine::GameObject> panel_loadtime;
  std::vector<std::int32_t> defaultTitleCall;
  // Uniform in [0, bound) for bound > 0: picks the title call when the member has none.
  std::function<int(int bound)> random;

  // State.
  bool isDuringLoggoin = false;  // from Login() until the login's answer
  bool hasUserId = false;

  // The message of a client-side error code.
  static std::string ErrorMessage(int code);
  // The built-in sound of a member's title call ("title_voice/np_007_1").
  static std::string TitleCallPath(std::int32_t memberId);

  void Show(bool active) override { Show(active, false); }
  // `autoLogin` is kept for the callers; the title always waits for a tap.
  void Show(bool active, bool autoLogin);

  // Button handlers.
  void OnTouchTitle();
  // The login of the saved player as a tap would start it, without the tap's sound; nothing
  // while a tap would do nothing.
  void LoginOnItsOwn();
  bool MayStartLogin() const;
  void OnAccountTrans();
  void OnClearCache();

  // The entry of the chain.
  void Login();
  // Ends a chain that stopped: the buttons come back and a tap may start it again.
  void RefreshLogin();
  // Restarts the app from the splash.
  void MoveSplashScene();

  // Says what the start found wrong with the data folder (it cannot be written, or the saved
  // account could not be read); a folder that cannot be written keeps the login from starting.
  void ShowStartNotice();

  // A chain runs: from Login() until it stops on the title or leaves it.
  bool isChainRunning() const { return chainRunning_; }
  // The member whose title call plays when the page shows; 0 for none.
  std::int32_t TitleCallMember();

 protected:
  void Awake() override;
  void Update() override;

 private:
  using ProtocolPtr = std::shared_ptr<api::Protocol>;
  using Step = void (Title::*)(api::RESULTTYPE, const ProtocolPtr&);

  // The client's result callback for a step, holding this page weakly.
  std::function<void(api::RESULTTYPE, const ProtocolPtr&)> Answer(Step step);

  void SendLogin();
  void OnLogin(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void CreateDeviceKey();
  void OnCreateDeviceKey(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void CreateUser();
  void SendCreateUser(const std::string& name);
  void OnCreateUser(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void ShowKiyaku();
  void DownloadMasterData(std::vector<std::int32_t> groups);
  void OnMasterData(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void AfterMasterData();
  void DistEventReward();
  void OnDistEventReward(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void UpdateAssets();
  void OnAssetsUpdated(bool goOn);
  void AfterAssetUpdate();
  void SelectOshimen();
  void OnSelectOshimen(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void ShowPrologue();
  void FirstGacha();
  void OnFirstGacha(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void GoHome();

  // REDIRECT is followed again (true) until too many came in a row.
  bool FollowRedirect(api::RESULTTYPE result);
  void ShowClientError(int code);
  void ShowServerError(api::RESULTTYPE result, const ProtocolPtr& protocol);
  void ShowButtons(bool shown);
  void ShowLoadingPanel(bool shown);
  void UpdateUserId();
  void PlayTitleCall();
  void ClearDownloadedAssets();

  bool chainRunning_ = false;
  bool noticeOpen_ = false;  // a start notice waits for its OK
  int redirects_ = 0;
  // The groups still to fetch after the login.
  std::vector<std::int32_t> masterGroups_;
};

}  // namespace dobon::shell
