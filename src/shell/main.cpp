/*
 * Carries out the scene changes and the server calls that lead into a match. A single-play start
 * goes out in SendBeginSingleGame and its answer comes back to OnBeginSingleGame, which sends
 * again, loads the game or ends at the title. Online play passes its data through app::GameData:
 * GetMultiSeverInfo has the address stored there, and StartMultiGame reads it and hands over to
 * the match connection through ShellHooks. EndMultiGame clears that state again.
 */
#include "shell/main.h"

#include <string>
#include <utility>

#include "app/game_data.h"
#include "app/option.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "engine/weak_ref.h"
#include "match/game.h"
#include "net/api/client.h"
#include "shell/scene_changer.h"
#include "shell/title_scene.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::shell {
namespace {

// The highest number a 16-bit port can have.
constexpr std::int32_t kMaxPort = 65535;

// Does nothing when no TitleScene is alive, so it can be called from whatever scene the app is in.
void ShowTitlePage() {
  if (TitleScene* root = TitleScene::Instance()) root->ShowTitle(false);
}

}  // namespace

void Main::Awake() {
  engine::DontDestroyOnLoad(&Owner());
  GetEngine().Events().SetMultiTouch(false);
  canLogin = false;
}

// The curtain is looked up at each call, because it belongs to the current scene while this object
// lives on across loads.
void Main::LoadScene(std::string_view name) {
  if (SceneChanger* curtain = SceneChanger::Instance()) {
    curtain->CloseAndLoad(name);
  } else {
    // A scene without a curtain still moves on.
    GetEngine().ReportError("No curtain in this scene; loading " + std::string(name) + " at once");
    GetEngine().Scenes().Load(name);
  }
}

// Also applies the music volume from the player's options; without an audio manager that step is
// skipped and the menu still loads.
void Main::LoadMenu() {
  if (content::AudioManager* audio = content::AudioManager::Instance())
    audio->SetBGMVolume(app::Option::Instance().bgmVolume);
  LoadScene("menu");
}

void Main::LoadGacha() {
  LoadScene("gacha");
}

void Main::LoadGame() {
  LoadScene("game");
}

void Main::HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

// Without a popup layer there is no dialog whose end could lead on, so the title is shown at once.
void Main::ShowErrorThenTitle(api::RESULTTYPE result, std::shared_ptr<api::Protocol> protocol) {
  ui::MenuPopup* popup = ui::MenuPopup::Instance();
  if (!popup) {
    ShowTitlePage();
    return;
  }
  // The closing callback captures nothing of this object, so it still works if the controller is
  // gone by the time the dialog ends.
  popup->ShowAPIErrorDialog(
      result, std::move(protocol), [](int) { ShowTitlePage(); }, false);
}

void Main::SendBeginSingleGame(int retryCount) {
  // Shown before sending and left up through every resend; the paths that end the attempt hide it.
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
  app::GameData& data = app::GameData::Instance();
  // Deck 0 is sent when no user data is loaded.
  const std::int32_t deckId = data._userData ? data._userData->cardDeckId : 0;
  api::Client* client = api::Client::Instance();
  engine::WeakRef<Main> self(this);
  // False both when there is no client and when the client refuses the call.
  const bool queued =
      client &&
      client->BeginSingleGame(data.useHeartCnt, data.coinUpTicketId, data.cardExpUpTicketId, deckId,
                              retryCount > 0,
                              [self, retryCount](api::RESULTTYPE result,
                                                 const std::shared_ptr<api::Protocol>& protocol) {
                                if (Main* main = self.Get())
                                  main->OnBeginSingleGame(retryCount, result, protocol);
                              });
  if (!queued) {
    // No answer will come (not logged in): free the screen and send the player to the title,
    // where the login starts again.
    HideIndicator();
    ShowTitlePage();
  }
}

// Takes the answer to one attempt. The result alone is not enough for a start: the record must be
// there and the match must accept its deal.
void Main::OnBeginSingleGame(int retryCount, api::RESULTTYPE result,
                             const std::shared_ptr<api::Protocol>& protocol) {
  // Counts 0 to 4 are sent again and a time-out at count 5 falls through, so there are at most six
  // requests in all.
  if (result == api::RESULTTYPE::WWW_TIMEOUT && retryCount < kMaxSingleStartRetries) {
    SendBeginSingleGame(retryCount + 1);
    return;
  }
  auto answer = std::dynamic_pointer_cast<api::beginSingleGame>(protocol);
  if (result == api::RESULTTYPE::SUCCESS && answer) {
    app::GameData::Instance().gameTransactionId = answer->gameTransactionId;
    // The match is set up before the scene load is asked for, so the game scene opens on a match
    // that is ready.
    if (match::Game::Instance().InitSinglePlay(*answer)) {
      HideIndicator();
      LoadGame();
      return;
    }
    // A deal the match cannot be played from: the same way out as a failed answer.
    result = api::RESULTTYPE::API_FIALED;
  }
  HideIndicator();
  ShowErrorThenTitle(result, protocol);
}

// The type is stored before the request goes out, so it stays set even if the fetch fails.
void Main::GetMultiSeverInfo(int multiMatchingType, OnGetMultiSeverInfo callback) {
  app::GameData::Instance().multiMatchingType = multiMatchingType;
  api::Client* client = api::Client::Instance();
  engine::WeakRef<Main> self(this);
  const bool queued =
      client &&
      client->GetMultiServerInfo(
          multiMatchingType,
          [self, callback](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
            if (Main* main = self.Get()) main->OnGetMultiServerInfo(callback, result, protocol);
          });
  // Shown only once the request is queued, since it is the answer that hides it again.
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
  }
}

void Main::OnGetMultiServerInfo(const OnGetMultiSeverInfo& callback, api::RESULTTYPE result,
                                const std::shared_ptr<api::Protocol>& protocol) {
  // Every way out below needs the screen free, so this comes first.
  HideIndicator();
  auto answer = std::dynamic_pointer_cast<api::getMultiServerInfo>(protocol);
  // An address that cannot be connected to is as good as none.
  if (result == api::RESULTTYPE::SUCCESS &&
      (!answer || answer->multiServerIp.empty() || answer->multiServerPort <= 0 ||
       answer->multiServerPort > kMaxPort)) {
    // Turned into a failure here so that one path handles both; port 70000, for example, is above
    // 65535 and ends up here.
    result = api::RESULTTYPE::API_FIALED;
  }
  if (result != api::RESULTTYPE::SUCCESS) {
    if (callback) callback(false, nullptr);
    ShowErrorThenTitle(result, protocol);
    return;
  }
  // Reached only with a checked address, so a failed fetch leaves the stored one as it was.
  app::GameData& data = app::GameData::Instance();
  data.multiToken = data.token;
  data.multiServerIp = answer->multiServerIp;
  data.multiServerPort = answer->multiServerPort;
  data.multiAuthKey = answer->authKey;
  if (answer->isPlaying) {
    // A match of this player is still running: go back into it.
    ShellHooks::With("the match connection", [](ShellHooks& h) { h.StartOchimodori(); });
    return;
  }
  if (callback) callback(true, answer);
}

void Main::StartMultiGame(OnCancelStart onCancel) {
  StartMultiGame(std::move(onCancel), true);
}

// Runs at most twice for one start: first with `mayFetch` true, then, after a successful fetch,
// with false. The second run either finds the address and starts matching or stops.
void Main::StartMultiGame(OnCancelStart onCancel, bool mayFetch) {
  const app::GameData& data = app::GameData::Instance();
  if (!data.multiServerIp.empty() && data.multiServerPort != 0) {
    // The lambda holds `onCancel` by reference and moves it out, so it must run before this call
    // returns.
    ShellHooks::With("the match connection",
                     [&](ShellHooks& h) { h.StartMatching(std::move(onCancel)); });
    return;
  }
  if (!mayFetch) return;
  engine::WeakRef<Main> self(this);
  // `onCancel` is copied into the callback, because the answer arrives after this call has
  // returned.
  GetMultiSeverInfo(data.multiMatchingType,
                    [self, onCancel](bool ok, const std::shared_ptr<api::getMultiServerInfo>&) {
                      Main* main = self.Get();
                      // Fetched once: a second empty address does not send the request again.
                      if (ok && main) main->StartMultiGame(onCancel, false);
                    });
}

// Clearing the stored address comes last; with it gone, the next StartMultiGame fetches a new one
// instead of using that of the finished match.
void Main::EndMultiGame() {
  canLogin = true;
  match::Game::Instance().Disconnect();
  ShellHooks::With("the match connection", [](ShellHooks& h) { h.DisconnectMatch(); });
  app::GameData::Instance().ClearMultiGameInfo();
}

}  // namespace dobon::shell
