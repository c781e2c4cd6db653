#pragma once

#include <cstdint>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace dobon::app {
class userData;
}

namespace dobon::ui {

// The common header of the menu pages (the player's numbers and the heart countdown). The
// menu scene's root drives it through this base; the bar itself derives from it.
class MenuHeaderBar : public engine::Component {
 public:
  using TimePoint = engine::Clock::WallClock::time_point;

  virtual void Show(bool active, bool isHome) {
    (void)isHome;
    Owner().SetActive(active);
  }
  // Shows the numbers of the player record.
  virtual void SetData(const app::userData& data) { (void)data; }
  // Runs the heart countdown on to `now`; `lastDate` is when the record was last shown.
  virtual void UpdateSubscription(TimePoint now, TimePoint lastDate) {
    (void)now;
    (void)lastDate;
  }
};

// The common footer: the page tabs (home 0, collection 1, gacha 2, exchange 4).
class MenuFooterBar : public engine::Component {
 public:
  static constexpr std::int32_t kTabHome = 0;
  static constexpr std::int32_t kTabCollection = 1;
  static constexpr std::int32_t kTabGacha = 2;
  static constexpr std::int32_t kTabExchange = 4;

  virtual void Show(bool active, std::int32_t tab, bool isHome) {
    (void)tab;
    (void)isHome;
    Owner().SetActive(active);
  }
  // Whether its tabs take taps (a busy page blocks them).
  virtual void UpdateFooterClick(bool isClicked) { (void)isClicked; }
};

}  // namespace dobon::ui
