/*
 * Carries a tap on the video button through three asynchronous stages: the network check, the
 * advertisement and the server command. Control returns to the caller after each start, and the
 * rest runs in callbacks that hold only a weak reference, since the home page may be destroyed in
 * between.
 */
#include "items/home_video_reward.h"

#include <memory>
#include <string>

#include "app/const_language.h"
#include "engine/weak_ref.h"
#include "items/ads_manager.h"
#include "net/api/client.h"
#include "platform/platform.h"
#include "ui/button_sound.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::items {

void HomeVideoReward::WatchMovie() {
  // A platform that offers no reachability service is treated like one without a network.
  const auto& reachability = platform::Platform::Get().reachability;
  if (!reachability || reachability->Current() == platform::Reachability::kNotReachable) {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
      host->ShowDialogOK("", std::string(app::ConstLanguage::networkError));
    }
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  ui::PlayButtonSE();
  engine::WeakRef<HomeVideoReward> self(this);
  ads->ShowRewardedAd(kAdTimeOutSec, [self](AdsManager::AdsResult result) {
    HomeVideoReward* home = self.Get();
    if (home == nullptr) return;  // the home page went while the video played
    switch (result) {
      case AdsManager::AdsResult::Finished:
        home->OnWatchedVideo(kVideoFinished);
        break;
      // A skipped video sends no command; only the music returns, after half a second. The
      // reference is checked again because the page can go during that delay.
      case AdsManager::AdsResult::Skipped:
        home->Invoke(
            [self] {
              if (HomeVideoReward* h = self.Get(); h && h->playBgm) h->playBgm();
            },
            kBgmAfterSkipSec);
        break;
      // The command waits until the player has confirmed the quick recovery dialog.
      case AdsManager::AdsResult::Failed:
        AdsManager::ShowRewarded_Quick(std::string(app::ConstLanguage::homeQuickHeartRecover),
                                       [self] {
                                         if (HomeVideoReward* h = self.Get())
                                           h->OnWatchedVideo(kVideoFailed);
                                       });
        break;
      case AdsManager::AdsResult::None:
        break;
    }
  });
}

void HomeVideoReward::OnWatchedVideo(std::int32_t type) {
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  engine::WeakRef<HomeVideoReward> self(this);
  const bool queued = client->PlayVideo(
      type, [self](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
        // The indicator and the error dialog do not depend on the home page, so they are dealt
        // with before the page is looked up and still work when it has gone.
        if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
        if (result != api::RESULTTYPE::SUCCESS) {
          if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
            host->ShowAPIErrorDialog(result, protocol, {});
          }
          return;
        }
        HomeVideoReward* home = self.Get();
        if (home == nullptr) return;
        if (home->playBgm) home->playBgm();
        if (home->updateNotification) home->updateNotification();
      });
  // The callback is what hides the indicator. Showing it for a command that was not queued would
  // leave it with nothing to take it down.
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(1.0f);
  }
}

}  // namespace dobon::items
