#pragma once

#include <cstdint>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace dobon::shell {

// One page under the menu scene's root (the title, home, the gacha list, the collection, the
// exchange). The root shows exactly one at a time; a page derives from this base and may do
// more when it is shown or hidden.
class MenuPage : public engine::Component {
 public:
  virtual void Show(bool active) { Owner().SetActive(active); }
};

// The home page: its banners, some of which appear and go by the clock.
class HomePage : public MenuPage {
 public:
  using TimePoint = engine::Clock::WallClock::time_point;

  // Forgets the banners shown, so they are built again when home opens.
  virtual void ResetAds() {}
  virtual void UpdateAds(TimePoint now, TimePoint lastDate) {
    (void)now;
    (void)lastDate;
  }
};

// The exchange, opened on one of its kinds.
class ExchangePage : public MenuPage {
 public:
  virtual void Show(bool active, std::int32_t exchangeType) {
    (void)exchangeType;
    MenuPage::Show(active);
  }
  using MenuPage::Show;
};

}  // namespace dobon::shell
