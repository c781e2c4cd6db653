// The home page's way into a match: the start button, the mode choice, the heart check and the
// item choice. Each step is a popup left open under the next, so a later step that is
// cancelled returns to it.

#include <utility>

#include "app/game_data.h"
#include "content/audio_manager.h"
#include "home/home.h"
#include "home/introduction_screens.h"
#include "home/mode_select.h"
#include "items/item_select.h"
#include "items/use_heart_item_confirm.h"
#include "net/api/client.h"
#include "shell/main.h"
#include "shell/title_scene.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::home {
namespace {

constexpr std::int32_t kHeartsPerMatch = 1;
constexpr std::int32_t kOnlineMatchingType = 1;
constexpr float kIndicatorDelaySec = 1.0f;

// Serves as the callback of the error dialog below; the dialog's int argument plays no part, and
// without a title scene nothing happens.
void ShowTitlePage(int) {
  if (shell::TitleScene* root = shell::TitleScene::Instance()) root->ShowTitle(false);
}

}  // namespace

void Home::OnGameStart() {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayButtonSE();
  app::GameData& data = app::GameData::Instance();
  // Choices of an earlier start are wiped here, and SelectItem writes new ones only after the
  // player presses play, so a flow that is cancelled halfway leaves no old ticket behind.
  data.coinUpTicketId = 0;
  data.cardExpUpTicketId = 0;
  data.useHeartCnt = 0;
  data.enableGBT = false;
  data.isMultiPlay = false;
  // The first start shows the tutorial once; its close goes on to the mode choice.
  ui::MenuPopup* host = data.instructTutrial ? ui::MenuPopup::Instance() : nullptr;
  // The flag is cleared only once the popup exists. With no host or a failed AddChild the flow
  // goes straight to the mode choice, and the tutorial is still due at the next start.
  if (auto* tutorial = host ? host->AddChild<Tutrial>(nullptr, Tutrial::kTemplate) : nullptr) {
    data.instructTutrial = false;
    data.Save();
    tutorial->Show(true, [self = engine::WeakRef<Home>(this)] {
      if (Home* page = self.Get()) page->SelectGameMode();
    });
    return;
  }
  SelectGameMode();
}

void Home::SelectGameMode() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* mode = host ? host->AddChild<ModeSelect>(nullptr, ModeSelect::kTemplate) : nullptr;
  if (mode == nullptr) return;
  mode->Show([self = engine::WeakRef<Home>(this)](ModeSelect::RET ret, std::int32_t heartBetCnt) {
    Home* page = self.Get();
    if (page == nullptr) return;
    app::GameData& data = app::GameData::Instance();
    switch (ret) {
      case ModeSelect::RET::PLAY_MULTI: {
        // Set before the request goes out, because SelectItem later reads it to pick the popup and
        // the play callback reads it to pick single or online play.
        data.isMultiPlay = true;
        shell::Main* main = shell::Main::Instance();
        if (main == nullptr) return;
        // A running match is rejoined by the run controller itself; a failure has its dialog.
        main->GetMultiSeverInfo(
            kOnlineMatchingType,
            [self, heartBetCnt](bool ok, const std::shared_ptr<api::getMultiServerInfo>&) {
              if (Home* live = self.Get(); live && ok)
                live->StartGame(kHeartsPerMatch, heartBetCnt);
            });
        return;
      }
      case ModeSelect::RET::PLAY_SINGLE:
        data.isMultiPlay = false;
        page->StartGame(kHeartsPerMatch, heartBetCnt);
        return;
      case ModeSelect::RET::CANCEL:
        return;
    }
  });
}

// Goes on to the item choice when the hearts suffice, else offers a heart item. With useHeart 1, a
// player holding 0 hearts and 1 heart item gets the confirmation, and one holding 0 of both gets
// the shortage popup. A missing user state counts as having neither. heartBetCnt is only handed on
// to SelectItem.
void Home::StartGame(std::int32_t useHeart, std::int32_t heartBetCnt) {
  const auto& user = app::GameData::Instance()._userData;
  if (user && user->heart >= useHeart) {
    SelectItem(heartBetCnt);
    return;
  }
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  if (!user || user->heartItemCnt <= 0) {
    host->AddChild<items::DialogHeartNothing>(nullptr, items::DialogHeartNothing::kTemplate);
    return;
  }
  auto* confirm =
      host->AddChild<items::UseHeartItemConfirm>(nullptr, items::UseHeartItemConfirm::kTemplate);
  if (confirm == nullptr) return;
  engine::WeakRef<Home> self(this);
  confirm->ShowConfirm(items::UseHeartItemConfirm::HEART_CONFIRM, [self, heartBetCnt](bool use) {
    api::Client* client = api::Client::Instance();
    if (!use || !self || client == nullptr) return;
    const bool queued = client->UseHeartItem(
        [self, heartBetCnt](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
          if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
          if (result != api::RESULTTYPE::SUCCESS) {
            if (ui::MenuPopup* h = ui::MenuPopup::Instance()) {
              h->ShowAPIErrorDialog(result, p, ShowTitlePage, false);
            }
            return;
          }
          // Goes directly to SelectItem instead of back through StartGame, so the local heart
          // count is not compared a second time.
          if (Home* page = self.Get()) page->SelectItem(heartBetCnt);
        });
    // The indicator appears only for a queued request, since the matching Hide sits in that
    // request's callback.
    if (queued) {
      if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
    }
  });
}

void Home::SelectItem(std::int32_t heartBetCnt) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  items::ItemSelectBase* choice = nullptr;
  // The variant needs both online play and the right time. If its AddChild gives nothing, choice
  // stays null and the normal popup below is tried instead.
  if (app::GameData::Instance().isMultiPlay && ModeSelect::GoldenBetTimeAvailable()) {
    choice = host->AddChild<items::ItemSelectGBT>(nullptr, items::ItemSelectGBT::kTemplate);
  }
  if (choice == nullptr) {
    choice = host->AddChild<items::ItemSelect>(nullptr, items::ItemSelect::kTemplate);
  }
  if (choice == nullptr) return;
  choice->Show(heartBetCnt, [weakChoice = engine::WeakRef<items::ItemSelectBase>(choice)](
                                bool play, std::int32_t coinUpTicketId, std::int32_t expUpTicketId,
                                std::int32_t useHeartCnt, bool enableGBT) {
    if (!play) return;
    app::GameData& data = app::GameData::Instance();
    // The four values must be stored before either start call below, because they are how the
    // choice reaches the match: a bet of 2 hearts ends up as heartCnt 2 in the begin request.
    data.coinUpTicketId = coinUpTicketId;
    data.cardExpUpTicketId = expUpTicketId;
    data.useHeartCnt = useHeartCnt;
    data.enableGBT = enableGBT;
    shell::Main* main = shell::Main::Instance();
    if (main == nullptr) return;
    if (!data.isMultiPlay) {
      main->StartSingleGame();
      return;
    }
    // Online matching is started by the match connection; a cancelled matching comes back to
    // this popup, as the player left it.
    main->StartMultiGame([weakChoice] {
      if (items::ItemSelectBase* live = weakChoice.Get()) live->ShowParticle();
    });
  });
}

}  // namespace dobon::home
