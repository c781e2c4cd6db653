/*
 * Puts the recording fakes into the shared Platform on construction and restores the earlier
 * services on destruction.
 */
#include "testing/recording_platform.h"

namespace dobon::testing {

// Copied in the initializer list, before the assignments below overwrite the shared services.
RecordingPlatform::RecordingPlatform() : previous_(platform::Platform::Get()) {
  platform::Platform& p = platform::Platform::Get();
  p.browser = browser;
  p.vibrator = vibrator;
  p.deviceIds = deviceIds;
  p.adNetworkA = adNetworkA;
  p.adNetworkB = adNetworkB;
  p.lineLogin = lineLogin;
  p.socialShare = socialShare;
  p.clipboard = clipboard;
  p.notifications = notifications;
  p.launchLinks = launchLinks;
  p.appStore = appStore;
  p.reachability = reachability;
  p.videoPlayer = videoPlayer;
}

RecordingPlatform::~RecordingPlatform() {
  platform::Platform::Get() = previous_;
}

}  // namespace dobon::testing
