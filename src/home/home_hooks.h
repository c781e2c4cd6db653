#pragma once

#include <chrono>

#include "engine/connection.h"

namespace dobon::home {

class Home;

// What the home page asks of the screens of the home hub around it: the banner carousel, the
// rewarded-video button, the local reminders and the invitation left by a launch link. The
// app's start-up installs the implementation; it holds the objects it reaches weakly, so a
// call never reaches an object that is gone.
class HomeHooks : public engine::Connection<HomeHooks> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual void ShowBanners(bool active) = 0;  // with the page, shown last
  virtual void ResetBanners() = 0;            // the carousel is filled again next time
  // Each frame: the carousel's timed banners and the video button's look.
  virtual void UpdateAds(Home& page, TimePoint now, TimePoint lastUpdate) = 0;
  virtual void UpdateNotification() = 0;    // reschedules the local reminders
  virtual void UpdateInviteFriend() = 0;    // looks up an invitation left by a link
  virtual void WatchMovie(Home& page) = 0;  // plays its own sound
};

}  // namespace dobon::home
