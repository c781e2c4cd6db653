#pragma once

// Test support: home hooks that record their calls by name ("banners on", "reminders", ...)
// and run what the test sets, installed while the object lives.

#include <memory>
#include <string>
#include <vector>

#include "home/home_hooks.h"
#include "testing/scoped_connection.h"

namespace dobon::home {

class RecordingHomeHooks : public HomeHooks {
 public:
  void ShowBanners(bool active) override { calls.push_back(active ? "banners on" : "banners off"); }
  void ResetBanners() override { calls.push_back("reset"); }
  void UpdateAds(Home&, TimePoint, TimePoint) override { ++adUpdates; }
  void UpdateNotification() override { calls.push_back("reminders"); }
  void UpdateInviteFriend() override { calls.push_back("invitation"); }
  void WatchMovie(Home&) override { calls.push_back("movie"); }

  std::vector<std::string> calls;
  int adUpdates = 0;
};

using ScopedHomeHooks = testing::ScopedConnection<HomeHooks, RecordingHomeHooks>;

}  // namespace dobon::home
