#pragma once

#include <cstdint>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::items {

// The home page's rewarded-video button: usable, pointless (hearts full) or waiting with a
// countdown in a speech bubble.
class btn_adv : public engine::Component {
 public:
  enum MODE : std::int32_t { ENABLE = 0, DISABLE = 1, WAIT = 2 };

  // Scene data.
  engine::WeakRef<engine::GameObject> frame_active;
  engine::WeakRef<engine::GameObject> frame_wait;
  engine::WeakRef<engine::GameObject> fukidashi;
  engine::WeakRef<engine::Text> text_time;
  engine::WeakRef<engine::GameObject> obj_efx;
  // State.
  MODE mode = ENABLE;
  std::int32_t waitSecond = 0;

  void SetMode(MODE m);
  // Shows s (negative counts as 0) as minutes and seconds, "62:05" for 3725.
  void SetWaitTime(std::int32_t seconds);
  void SetActive(bool active);
  void UpdateObject();

  // The per-frame look for the player record: hidden unless the video button is offered;
  // disabled with full hearts; else waiting while the server's waiting time, less the whole
  // seconds since the record was refreshed at `lastDate`, is at least 1 s.
  void UpdateAds(engine::Clock::WallClock::time_point now,
                 engine::Clock::WallClock::time_point lastDate);
};

}  // namespace dobon::items
