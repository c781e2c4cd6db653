/*
 * Builds the set of desktop services and keeps the one set the app shares. Get returns it by
 * reference, so a service assigned there is what later callers see.
 */
#include "platform/platform.h"

namespace dobon::platform {

Platform Platform::Desktop() {
  Platform p;
  p.browser = std::make_shared<DesktopBrowser>();
  p.vibrator = std::make_shared<DesktopVibrator>();
  p.deviceIds = std::make_shared<DesktopDeviceIds>();
  // Two separate objects, so each network has its own event handler and pending events.
  p.adNetworkA = std::make_shared<DesktopRewardedVideoAds>();
  p.adNetworkB = std::make_shared<DesktopRewardedVideoAds>();
  p.lineLogin = std::make_shared<DesktopLineLogin>();
  // The browser must exist by now: the share service keeps this pointer, and replacing p.browser
  // later does not change the browser it uses.
  p.socialShare = std::make_shared<DesktopSocialShare>(p.browser);
  p.clipboard = std::make_shared<DesktopClipboard>();
  p.notifications = std::make_shared<DesktopLocalNotifications>();
  p.launchLinks = std::make_shared<DesktopLaunchLinks>();
  p.appStore = std::make_shared<DesktopAppStore>(p.browser);
  p.reachability = std::make_shared<DesktopNetworkReachability>();
  p.videoPlayer = std::make_shared<DesktopVideoPlayer>();
  return p;
}

Platform& Platform::Get() {
  static Platform platform = Desktop();
  return platform;
}

}  // namespace dobon::platform
