#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/answer_queue.h"

namespace dobon::platform {

// One rewarded-video advertising network. The app holds two (Platform::adNetworkA and
// adNetworkB) and picks by the player's server value which serves, and in what order.
//
// The network reports through one event handler: a Load ends in kLoaded or kFailedToLoad; a
// Show of a loaded video in kOpened, then kRewarded once the player has watched far enough,
// then kClosed (a video closed early has no kRewarded), or in kFailedToShow. Events arrive on
// the main thread, never inside the call that caused them.
class RewardedVideoAds {
 public:
  enum class Event { kLoaded, kFailedToLoad, kOpened, kRewarded, kClosed, kFailedToShow };
  using EventHandler = std::function<void(Event event)>;

  virtual ~RewardedVideoAds() = default;
  // Prepares the network with the app's id at that network; later calls change nothing.
  virtual void Initialize(const std::string& appId) = 0;
  // Where the events go. Replacing or clearing the handler drops the events not yet delivered.
  virtual void SetEventHandler(EventHandler handler) = 0;
  // Asks for a video of the ad unit (zone, placement) `unitId`.
  virtual void Load(const std::string& unitId) = 0;
  // A video of the unit is loaded and can be shown now.
  virtual bool IsReady(const std::string& unitId) = 0;
  virtual void Show(const std::string& unitId) = 0;
};

// The desktop has no ad network: every load fails and nothing can be shown.
class DesktopRewardedVideoAds : public RewardedVideoAds {
 public:
  void Initialize(const std::string&) override {}
  void SetEventHandler(EventHandler handler) override { events_.SetHandler(std::move(handler)); }
  void Load(const std::string&) override { events_.Post(Event::kFailedToLoad); }
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override { events_.Post(Event::kFailedToShow); }

  // Without a running engine the events wait until Poll().
  std::size_t Poll() { return events_.Poll(); }

 private:
  EventOutlet<Event> events_;
};

}  // namespace dobon::platform
