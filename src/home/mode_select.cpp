/*
 * Takes the player from the server's answer about online play to a reported choice. Show hides the
 * popup and sends the question; the answer goes to Fill, directly or after a dialog about using an
 * item, and Fill makes the popup visible. From then on Update runs the countdown and the button
 * handlers report through onFinish. The isFinish flag blocks the play, cancel and history buttons
 * after a tap, until the popup is activated again, the history reports back or Show restarts the
 * flow. Answers may arrive after the popup is gone, so the callbacks hold weak references.
 */
#include "home/mode_select.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "net/api/client.h"
#include "net/api/commands/match_protocols.h"
#include "shell/shell_hooks.h"
#include "shell/title_scene.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"

namespace dobon::home {
namespace {

constexpr float kIndicatorDelaySec = 1.0f;

// A reference whose object is missing is skipped, so callers need no check of their own.
void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// A missing object counts as not shown, which also keeps Update from counting down without a
// panel.
bool IsShown(const engine::WeakRef<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o != nullptr && o->ActiveSelf();
}

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

void ShowIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
}

// A failed question: the error dialog, whose end shows the title page.
void ShowErrorThenTitle(api::RESULTTYPE result, std::shared_ptr<api::Protocol> protocol) {
  auto showTitle = [](int) {
    if (shell::TitleScene* root = shell::TitleScene::Instance()) root->ShowTitle(false);
  };
  // Without a popup host there is no dialog to wait for, so the title page is asked for at once.
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    host->ShowAPIErrorDialog(result, std::move(protocol), showTitle, false);
  } else {
    showTitle(0);
  }
}

// The two remainders run side by side, so the larger one counts and not their sum: 120 and 300
// give 300. Negative values and a missing user give 0. The time passed since lastDate is not taken
// off here; Update does that.
std::int64_t GoldenBetSeconds() {
  const auto& user = app::GameData::Instance()._userData;
  if (!user) return 0;
  return std::max<std::int64_t>({0, user->remainSecGT, user->remainSecGTItem});
}

}  // namespace

bool ModeSelect::GoldenBetTimeAvailable() {
  const auto& user = app::GameData::Instance()._userData;
  return user && GoldenBetSeconds() >= 1 && user->playerRank >= kGoldenBetTimeRank;
}

// 125 gives "02:05", 6000 gives "100:00", and a negative value gives "00:00".
std::string ModeSelect::FormatCountdown(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  // Even the largest 64-bit value needs just 18 digits of minutes, the colon, two digits of
  // seconds and the terminator, 22 characters in all.
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

// Both lastDate and the time compared with it come from here; mixing in another clock would make
// their difference meaningless.
ModeSelect::TimePoint ModeSelect::Now() const {
  return GetEngine().GetClock().Now();
}

void ModeSelect::Show(OnFinish callback) {
  Owner().SetActive(false);
  onFinish = std::move(callback);
  isFinish = false;
  heartBetCnt = kDefaultHeartBetCnt;
  // Fill switches on just the parts its answer calls for, so a panel left from an earlier Show
  // would otherwise stay visible.
  for (const MultiMode* mode : {&multiEnable, &multiDisable}) {
    SetShown(mode->button, false);
    SetShown(mode->panel, false);
  }
  SetShown(pnael_multi_gbt, false);
  const auto& user = app::GameData::Instance()._userData;
  if (user && user->isBonusTime) {
    if (auto* audio = content::AudioManager::Instance()) audio->PlayMemberVoice(kBonusTimeVoice);
  }

  api::Client* client = api::Client::Instance();
  engine::WeakRef<ModeSelect> self(this);
  const bool queued =
      client && client->GetMultiOpenInfo(
                    [self](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
                      // Hidden before the popup is looked up, so the indicator goes away even when
                      // the popup no longer exists.
                      HideIndicator();
                      if (ModeSelect* popup = self.Get()) popup->OnOpenInfo(result, protocol);
                    });
  // The indicator is shown for a queued request alone, because the answer's callback is what hides
  // it again.
  if (queued) {
    ShowIndicator();
    return;
  }
  // No answer will come: a hidden popup would only block the screen beneath it.
  Close();
  ShowErrorThenTitle(api::RESULTTYPE::WWW_FAILED, nullptr);
}

void ModeSelect::OnOpenInfo(api::RESULTTYPE result,
                            const std::shared_ptr<api::Protocol>& protocol) {
  auto answer = std::dynamic_pointer_cast<api::MultiOpenInfoProtocol>(protocol);
  if (result != api::RESULTTYPE::SUCCESS || !answer) {
    // A SUCCESS that carries no open-info answer is reported as API_FIALED, so the dialog is not
    // handed a success code; other results keep their own code.
    ShowErrorThenTitle(result == api::RESULTTYPE::SUCCESS ? api::RESULTTYPE::API_FIALED : result,
                       protocol);
    return;
  }
  if (!answer->isCheckUseGbtItem) {
    Fill(*answer);
    return;
  }
  AskUseGbtItem(std::move(answer));
}

// The dialog's callback shares ownership of the first answer, which keeps it alive until the
// player decides. Without a popup host the question is skipped and that answer is used.
void ModeSelect::AskUseGbtItem(std::shared_ptr<api::MultiOpenInfoProtocol> openInfo) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) {
    Fill(*openInfo);
    return;
  }
  engine::WeakRef<ModeSelect> self(this);
  host->ShowDialogOKCancel(
      "", std::string(app::ConstLanguage::modeSelectUseGbtItem), [self, openInfo](bool ok) {
        ModeSelect* popup = self.Get();
        if (popup == nullptr) return;
        api::Client* client = api::Client::Instance();
        // The conditions are tested from left to right, so the item request is sent only after an
        // OK and with a client present.
        const bool queued =
            ok && client &&
            client->UseGbtItem(
                [self](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
                  HideIndicator();
                  ModeSelect* live = self.Get();
                  if (live == nullptr) return;
                  auto used = std::dynamic_pointer_cast<api::MultiOpenInfoProtocol>(protocol);
                  if (result != api::RESULTTYPE::SUCCESS || !used) {
                    ShowErrorThenTitle(
                        result == api::RESULTTYPE::SUCCESS ? api::RESULTTYPE::API_FIALED : result,
                        protocol);
                    return;
                  }
                  // The new answer replaces the first one as a whole, including the open state and
                  // the stake maximum.
                  live->Fill(*used);
                });
        if (queued) {
          ShowIndicator();
          return;
        }
        // Declined, or the watch cannot be asked for: the first answer stands.
        popup->Fill(*openInfo);
      });
}

void ModeSelect::Fill(const api::MultiOpenInfoProtocol& answer) {
  if (answer.isOpen) {
    if (!answer.description.empty()) {
      if (engine::Text* text = multiEnable.text.Get()) text->SetText(answer.description);
      SetShown(multiEnable.panel, true);
    }
    // The countdown starts from this moment, with the remaining seconds held in the user data.
    if (GoldenBetTimeAvailable()) {
      lastDate = Now();
      SetShown(pnael_multi_gbt, true);
    }
    // The stake maximum picks a row of the bet table, which holds one to three hearts.
    heartBetCnt = std::clamp(answer.heartBetCnt, kMinHeartBetCnt, kMaxHeartBetCnt);
    SetShown(multiEnable.button, true);
    SetShown(multiDisable.button, false);
  } else {
    if (!answer.description.empty()) {
      if (engine::Text* text = multiDisable.text.Get()) text->SetText(answer.description);
      SetShown(multiDisable.panel, true);
    }
    SetShown(multiDisable.button, true);
  }
  // Made visible after the buttons and panels are set, so the player does not see a half-filled
  // choice.
  Owner().SetActive(true);
  if (ModeSelectAdArea* area = modeSelectAdArea.Get()) {
    area->Show(true, answer.mstBannerModeSelectList.get());
  }
  if (answer.isPlaying) OchiModori(answer.multiServerIp, answer.multiServerPort, answer.authKey);
}

// The stored remainder stays as it is while the panel runs, and the time since lastDate is
// subtracted anew each frame. With 300 seconds stored and 12.9 passed, elapsed is cut to 12, left
// is 288 and the text reads "04:48".
void ModeSelect::Update() {
  if (!IsShown(pnael_multi_gbt)) return;
  const auto& user = app::GameData::Instance()._userData;
  if (!user) return;
  // The flag asks for a fresh start of the countdown. Without moving lastDate, time that passed
  // earlier would be taken off the new remainder too. Clearing it makes the restart happen once.
  if (user->updateGBT) {
    user->updateGBT = false;
    lastDate = Now();
  }
  const std::int64_t elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(Now() - lastDate).count();
  const std::int64_t left = GoldenBetSeconds() - elapsed;
  // Zeroing both remainders makes GoldenBetTimeAvailable false as well. The text still gets its
  // final "00:00", and the hidden panel ends the next Update at its first check.
  if (left <= 0) {
    SetShown(pnael_multi_gbt, false);
    user->remainSecGT = 0;
    user->remainSecGTItem = 0;
  }
  if (engine::Text* text = text_multi_gbt.Get()) text->SetText(FormatCountdown(left));
}

void ModeSelect::OchiModori(const std::string& multiServerIp, std::int32_t multiServerPort,
                            std::int32_t authKey) {
  // The hook below takes no arguments, so the token, address, port and key have to be in GameData
  // before it is called.
  app::GameData& data = app::GameData::Instance();
  data.multiToken = data.token;
  data.multiServerIp = multiServerIp;
  data.multiServerPort = multiServerPort;
  data.multiAuthKey = authKey;
  shell::ShellHooks::With("the match connection",
                          [](shell::ShellHooks& h) { h.StartOchimodori(); });
}

void ModeSelect::Choose(RET ret) {
  isFinish = true;
  ui::PlayButtonSE();
  if (onFinish) {
    // Called through a copy, so the running function survives if the callback calls Show again and
    // replaces onFinish.
    OnFinish callback = onFinish;
    callback(ret, heartBetCnt);
  }
}

void ModeSelect::OnPlay_Single() {
  if (isFinish) return;
  Choose(RET::PLAY_SINGLE);
}

void ModeSelect::OnPlay_Multi() {
  if (isFinish) return;
  Choose(RET::PLAY_MULTI);
}

void ModeSelect::OnCancel() {
  if (isFinish) return;
  isFinish = true;
  ui::PlayCancelSE();
  // Copied before Close, so that nothing of the popup is read afterwards. A cancel reports the
  // default stake, not the server's.
  OnFinish callback = onFinish;
  Close();
  if (callback) callback(RET::CANCEL, kDefaultHeartBetCnt);
}

void ModeSelect::OnRecordHistory() {
  if (isFinish) return;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  // Without the play history in this build the button does nothing, and leaves the choice
  // open.
  if (host == nullptr || !ui::PopupOpeners::Get().RecordHistory) return;
  isFinish = true;
  ui::PlayButtonSE();
  // The buttons stay locked until the history reports back; if the popup is gone by then, there is
  // nothing to unlock.
  host->ShowRecordHistory([self = engine::WeakRef<ModeSelect>(this)] {
    if (ModeSelect* popup = self.Get()) popup->isFinish = false;
  });
}

// Opening the rules page is no choice of mode, so isFinish is neither tested nor set. With no URL
// list or an empty URL the tap just makes its sound.
void ModeSelect::OnWeb() {
  ui::PlayButtonSE();
  const auto& urls = app::MasterData::Instance().mstUrlList;
  const std::string url = urls ? urls->GetUrl(app::mstUrl::RULE) : std::string();
  if (!url.empty()) app::Utility::OpenWeb(url);
}

void ModeSelect::OnActivate(bool b) {
  AbstractPopup::OnActivate(b);
  if (ModeSelectAdArea* area = modeSelectAdArea.Get()) area->Owner().SetActive(b);
  // Shown again when a later step closed: the player may choose anew. A covered choice keeps
  // its flag, so a tap in the frame that covered it starts no second flow.
  if (b) isFinish = false;
}

}  // namespace dobon::home
