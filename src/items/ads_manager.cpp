/*
 * Plays one rewarded video at a time from two ad networks and reports a single result.
 * ShowRewardedAd picks the order of the networks from the user's adType; network A is driven by
 * its events and a waiting routine, network B is polled in Update. Both leave their outcome in
 * adsResult, and Update alone hands it to the caller. adsState names the network whose turn it is,
 * while stateA follows network A's video across requests, since the next one is loaded in advance.
 */
#include "items/ads_manager.h"

#include <utility>

#include "app/const_define.h"
#include "app/game_data.h"
#include "content/audio_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"
#include "platform/platform.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::items {

namespace {

using Event = platform::RewardedVideoAds::Event;

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

void CancelButtonUnusable() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) {
    indicator->CancelButtonInteractable(false);
  }
}

// A platform without a reachability service counts as offline.
bool HasNetwork() {
  const auto& reachability = platform::Platform::Get().reachability;
  return reachability && reachability->Current() != platform::Reachability::kNotReachable;
}

}  // namespace

void AdsManager::Awake() {
  // Surviving scene changes keeps the event handlers and the preloaded video in place.
  engine::DontDestroyOnLoad(&Owner());
}

void AdsManager::Start() {
  InitState();
  Prepare();
}

void AdsManager::Prepare() {
  if (initialized) return;
  initialized = true;

  const platform::Platform& services = platform::Platform::Get();
  networkA_ = services.adNetworkA;
  networkB_ = services.adNetworkB;
  unitIdA_ = app::ConstDefine::AdId(kUnitIdKeyA);
  engine::WeakRef<AdsManager> self(this);
  if (networkA_) {
    networkA_->Initialize(unitIdA_);
    networkA_->SetEventHandler([self](Event event) {
      if (AdsManager* manager = self.Get()) manager->OnEventA(event);
    });
    // Requested only after the handler is set, so the load events find it. Network B gets no load
    // call; IsReady asks it instead.
    RequestVideoA();
  }
  if (networkB_) {
    networkB_->Initialize(app::ConstDefine::AdId(kGameIdKeyB));
    networkB_->SetEventHandler([self](Event event) {
      if (AdsManager* manager = self.Get()) manager->OnEventB(event);
    });
  }
}

void AdsManager::OnDestroy() {
  // Events that arrive later must not reach a manager that is gone.
  if (networkA_) networkA_->SetEventHandler({});
  if (networkB_) networkB_->SetEventHandler({});
}

void AdsManager::InitState() {
  adsType = AdsType::None;
  adsState = AdsState::None;
  adsResult = AdsResult::None;
}

void AdsManager::RequestVideoA() {
  if (networkA_ && HasNetwork()) {
    networkA_->Load(unitIdA_);
    stateA = NetworkAState::Loading;
  } else {
    stateA = NetworkAState::Failed;
  }
}

void AdsManager::ShowRewardedAd(float timeOutSec, ResultAds onResult) {
  // A second request during a running one is dropped, and its callback is never called.
  if (isShowing) return;
  Prepare();  // asked for in the frame the manager was made
  forcePlayAdVideo = false;
  isShowing = true;
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->StopSE();
    audio->StopBGM();
  }
  InitState();

  // Any other value leaves both at none: only the cancel button ends such a request.
  const auto& user = app::GameData::Instance()._userData;
  const std::int32_t adType = user ? user->adType : 0;
  // The range is checked before the cast, so adsType never holds a value outside the enum. A
  // missing user counts as 0, which is outside it.
  if (adType >= static_cast<std::int32_t>(AdsType::NetworkA) &&
      adType <= static_cast<std::int32_t>(AdsType::NetworkBThenA)) {
    adsType = static_cast<AdsType>(adType);
    adsState = adsType == AdsType::NetworkA || adsType == AdsType::NetworkAThenB
                   ? AdsState::NetworkA
                   : AdsState::NetworkB;
  }

  resultAds = std::move(onResult);
  timeOut = timeOutSec;
  isCancel = false;
  if (ui::Indicator* indicator = ui::Indicator::Instance()) {
    engine::WeakRef<AdsManager> self(this);
    indicator->ShowWithCancel(0.0f, [self] {
      if (AdsManager* manager = self.Get()) manager->OnCancel();
    });
  }

  if (adsType == AdsType::NetworkA || adsType == AdsType::NetworkAThenB) {
    StartNetworkA();
  } else if (adsType == AdsType::NetworkB || adsType == AdsType::NetworkBThenA) {
    forcePlayAdVideo = true;
  }
}

// Brings network A's video to the screen from whatever state the preload is in: a loaded one is
// shown, a loading one is waited for, a failed one falls back, and otherwise a new load is
// started.
void AdsManager::StartNetworkA() {
  if (adsState != AdsState::NetworkA) return;
  isFinished = false;
  if (!resultAds) return;
  switch (stateA) {
    case NetworkAState::None:
    case NetworkAState::Stopped:
    case NetworkAState::Finished:
      RequestVideoA();
      // RequestVideoA has already set the state: Loading when a load was started, Failed when
      // there is no network.
      if (stateA == NetworkAState::Loading) {
        StopCoroutine(waitA_);
        waitA_ = StartCoroutine(WaitForNetworkA());
      } else if (stateA == NetworkAState::Failed) {
        FallBackFromA();
      }
      break;
    case NetworkAState::Failed:
      FallBackFromA();
      break;
    case NetworkAState::Loading:
      StopCoroutine(waitA_);
      // The earlier wait is stopped first, so two routines cannot both show the same video.
      waitA_ = StartCoroutine(WaitForNetworkA());
      break;
    case NetworkAState::Loaded:
      ShowNetworkA();
      break;
    case NetworkAState::Showing:
      break;
  }
}

// With A alone, or with A after B, no network is left and the request fails. With A before B the
// turn passes to B, and Update starts polling. Clearing stateA lets a later request load again
// instead of meeting the old failure.
void AdsManager::FallBackFromA() {
  if (adsType == AdsType::NetworkA || adsType == AdsType::NetworkBThenA) {
    adsResult = AdsResult::Failed;
  } else if (adsType == AdsType::NetworkAThenB) {
    adsState = AdsState::NetworkB;
    forcePlayAdVideo = true;
  }
  stateA = NetworkAState::None;
}

void AdsManager::ShowNetworkA() {
  CancelButtonUnusable();
  forcePlayAdVideo = false;
  if (adsState == AdsState::NetworkA && networkA_) networkA_->Show(unitIdA_);
}

engine::Routine AdsManager::WaitForNetworkA() {
  // Also ends when the request is over or has moved to network B, so that a video loaded
  // later is never shown for a request that no longer waits for it.
  co_await engine::WaitUntil([this] {
    return stateA == NetworkAState::Loaded || !isShowing || adsState != AdsState::NetworkA;
  });
  if (isCancel) {
    HideIndicator();
  } else if (isShowing && adsState == AdsState::NetworkA) {
    ShowNetworkA();
  }
}

void AdsManager::OnEventA(Event event) {
  switch (event) {
    case Event::kLoaded:
      stateA = NetworkAState::Loaded;
      break;
    case Event::kFailedToLoad:
    case Event::kFailedToShow:
      stateA = NetworkAState::Failed;
      // A preload may fail with no request running. stateA then stays Failed, and the next request
      // that starts with A falls back at once without a new load.
      if (isShowing) FallBackFromA();
      break;
    case Event::kOpened:
      forcePlayAdVideo = false;
      stateA = NetworkAState::Showing;
      break;
    case Event::kRewarded:
      adsResult = AdsResult::Finished;
      isFinished = true;
      stateA = NetworkAState::Finished;
      break;
    case Event::kClosed:
      // A reward comes before the close and sets isFinished, so closing keeps the Finished result;
      // a close without it means the video was skipped.
      if (!isFinished) {
        adsResult = AdsResult::Skipped;
        stateA = NetworkAState::Stopped;
      }
      isFinished = false;
      RequestVideoA();  // the next video, preloaded
      break;
  }
}

bool AdsManager::IsReady() const {
  return adsState == AdsState::NetworkB && networkB_ && networkB_->IsReady(kPlacementB);
}

void AdsManager::Update() {
  if (forcePlayAdVideo) {
    if (adsState != AdsState::NetworkB) {
      CancelButtonUnusable();
      forcePlayAdVideo = false;
      adsResult = AdsResult::Failed;
    } else if (IsReady()) {
      CancelButtonUnusable();
      forcePlayAdVideo = false;
      ShowNetworkB();
    } else {
      // Only the wait for network B uses up timeOut. With 5 seconds and frames of 0.5, B is given
      // up in the tenth frame; a loading video of network A has no such limit.
      timeOut -= static_cast<float>(GetEngine().GetClock().DeltaTime());
      if (timeOut <= 0.0f) {
        forcePlayAdVideo = false;
        timeOut = 0.0f;
        if (adsType == AdsType::NetworkB || adsType == AdsType::NetworkAThenB) {
          adsResult = AdsResult::Failed;
        } else if (adsType == AdsType::NetworkBThenA) {
          // The turn must change first, because StartNetworkA returns unless adsState is NetworkA.
          // If A fails right there, the block below reports it in the same frame.
          adsState = AdsState::NetworkA;
          StartNetworkA();
        }
      }
    }
  }

  // After a cancel adsState is None, so a late result is held back, and the next InitState clears
  // it.
  if (adsResult != AdsResult::None && adsState != AdsState::None) {
    HideIndicator();
    ResultAds callback = std::move(resultAds);
    const AdsResult result = adsResult;
    // The state is reset and the callback moved out before the call, so the callback can start the
    // next request itself.
    InitState();
    isShowing = false;
    if (callback) callback(result);
  }
}

void AdsManager::ShowNetworkB() {
  if (!isCancel && adsState == AdsState::NetworkB && networkB_) {
    // Cleared for each showing, so an earlier reward cannot count for this video.
    rewardedB_ = false;
    networkB_->Show(kPlacementB);
  }
  HideIndicator();
}

void AdsManager::OnEventB(Event event) {
  // Events outside network B's turn are ignored, so they cannot set a result for another request.
  if (!resultAds || !isShowing || adsState != AdsState::NetworkB) return;
  switch (event) {
    case Event::kRewarded:
      rewardedB_ = true;
      break;
    case Event::kClosed:
      adsResult = rewardedB_ ? AdsResult::Finished : AdsResult::Skipped;
      rewardedB_ = false;
      break;
    case Event::kFailedToShow:
      adsResult = AdsResult::Failed;
      break;
    case Event::kLoaded:
    case Event::kFailedToLoad:
    case Event::kOpened:
      break;  // readiness is asked for each frame
  }
}

void AdsManager::OnCancel() {
  // With no network's turn left, Update reports nothing: a cancelled request ends without its
  // callback being called.
  adsState = AdsState::None;
  forcePlayAdVideo = false;
  isCancel = true;
  isShowing = false;
  StopCoroutine(waitA_);
  if (!isFinished) stateA = NetworkAState::Stopped;
  isFinished = false;
  // Loads a video for the next request, as closing one does.
  RequestVideoA();
}

void AdsManager::ShowRewarded_Quick(const std::string& msg, ui::OnOkDelegate onOk) {
  HideIndicator();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->ShowDialogOK("", msg, std::move(onOk));
}

}  // namespace dobon::items
