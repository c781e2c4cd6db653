#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/routine.h"
#include "engine/singleton.h"
#include "platform/rewarded_video_ads.h"
#include "ui/abstract_popup.h"

namespace dobon::items {

// Plays one rewarded video at a time over the two advertising networks, in the order the
// server chose for the player (userData.adType): one network alone, or one first and the
// other as fall-back. While it waits it shows the busy indicator with a cancel button; it
// gives network B the caller's time-out to have a video ready, and reports one result to the
// caller, always from its own per-frame step. Network A keeps a video preloaded.
//
// Lives across scene loads; the first copy is the instance and a later one destroys itself.
// The networks' events reach it only while it lives.
class AdsManager : public engine::Singleton<AdsManager> {
 public:
  enum class AdsType : std::int32_t {
    None = 0,
    NetworkA = 1,
    NetworkB = 2,
    NetworkAThenB = 3,
    NetworkBThenA = 4,
  };
  enum class AdsState : std::int32_t { None = 0, NetworkA = 1, NetworkB = 2 };
  enum class AdsResult : std::int32_t { None = -1, Finished = 0, Skipped = 1, Failed = 2 };
  // Network A's video.
  enum class NetworkAState : std::int32_t {
    None = 0,
    Loading = 1,
    Loaded = 2,
    Showing = 3,
    Stopped = 4,
    Finished = 5,
    Failed = 6,
  };
  using ResultAds = std::function<void(AdsResult result)>;

  // Network B's placement.
  static constexpr const char* kPlacementB = "rewardedVideo";
  // The configuration names of network A's unit id and network B's game id.
  static constexpr const char* kUnitIdKeyA = "adcolonyZoneId";
  static constexpr const char* kGameIdKeyB = "maioMediaId";

  // State, in the order the requests use it.
  bool isFinished = false;  // network A granted the reward for the video shown
  NetworkAState stateA = NetworkAState::None;
  AdsType adsType = AdsType::None;
  AdsState adsState = AdsState::None;
  AdsResult adsResult = AdsResult::None;
  ResultAds resultAds;
  bool forcePlayAdVideo = false;  // waiting for network B to have a video ready
  float timeOut = 0.0f;           // what is left of that wait, in seconds
  bool isShowing = false;         // a request is in progress
  bool isCancel = false;
  bool initialized = false;

  // Starts one video; `timeOutSec` is the longest wait for network B. The callback runs once
  // with the result, or never when the player cancels the wait. Ignored during a request.
  void ShowRewardedAd(float timeOutSec, ResultAds onResult);
  // Hides the busy indicator and tells the player what a failed video still gives.
  static void ShowRewarded_Quick(const std::string& msg, ui::OnOkDelegate onOk);
  // Network B is in use and has a video ready.
  bool IsReady() const;
  void InitState();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Prepares both networks and preloads network A's first video, once.
  void Prepare();
  void RequestVideoA();
  void StartNetworkA();
  void FallBackFromA();
  void ShowNetworkA();
  void ShowNetworkB();
  void OnCancel();
  engine::Routine WaitForNetworkA();
  void OnEventA(platform::RewardedVideoAds::Event event);
  void OnEventB(platform::RewardedVideoAds::Event event);

  std::shared_ptr<platform::RewardedVideoAds> networkA_;
  std::shared_ptr<platform::RewardedVideoAds> networkB_;
  std::string unitIdA_;
  engine::RoutineHandle waitA_;
  bool rewardedB_ = false;  // network B granted the reward for the video shown
};

}  // namespace dobon::items
