#pragma once

#include <memory>

#include "platform/app_store.h"
#include "platform/browser.h"
#include "platform/clipboard.h"
#include "platform/device_ids.h"
#include "platform/launch_links.h"
#include "platform/line_login.h"
#include "platform/local_notifications.h"
#include "platform/network_reachability.h"
#include "platform/rewarded_video_ads.h"
#include "platform/social_share.h"
#include "platform/vibrator.h"
#include "platform/video_player.h"

namespace dobon::platform {

// The phone services the app uses, each behind an interface. The desktop implementations are
// installed by default; tests install recording fakes (testing/recording_platform.h).
struct Platform {
  std::shared_ptr<Browser> browser;
  std::shared_ptr<Vibrator> vibrator;
  std::shared_ptr<DeviceIds> deviceIds;
  // The two rewarded-video networks; the player's server value says which serve.
  std::shared_ptr<RewardedVideoAds> adNetworkA;
  std::shared_ptr<RewardedVideoAds> adNetworkB;
  std::shared_ptr<LineLogin> lineLogin;
  std::shared_ptr<SocialShare> socialShare;
  std::shared_ptr<Clipboard> clipboard;
  std::shared_ptr<LocalNotifications> notifications;
  std::shared_ptr<LaunchLinks> launchLinks;
  std::shared_ptr<AppStore> appStore;
  std::shared_ptr<NetworkReachability> reachability;
  std::shared_ptr<VideoPlayer> videoPlayer;

  static Platform& Get();
  // Desktop implementations of every service.
  static Platform Desktop();
};

}  // namespace dobon::platform
