#pragma once

#include <cstdint>
#include <functional>

#include "engine/component.h"

namespace dobon::items {

// The home page's way from its video button to hearts: a rewarded video through AdsManager,
// then the video command to the game server, after a finished video and also after a failed
// one (the server still grants a quick heart recovery). The home page adds it beside itself
// and installs what it does afterwards: its music, and rescheduling the local reminders.
class HomeVideoReward : public engine::Component {
 public:
  // The video command's types.
  static constexpr std::int32_t kVideoFinished = 20;
  static constexpr std::int32_t kVideoFailed = 10;
  static constexpr float kAdTimeOutSec = 5.0f;
  static constexpr double kBgmAfterSkipSec = 0.5;

  std::function<void()> playBgm;             // the home music
  std::function<void()> updateNotification;  // the local reminders, rescheduled

  // The button: any look starts a video.
  void OnWatchMovie() { WatchMovie(); }
  // Without a network only the network-error notice; else one video.
  void WatchMovie();
  // Sends the video command of that type; on success the music and the reminders follow.
  void OnWatchedVideo(std::int32_t type);
};

}  // namespace dobon::items
