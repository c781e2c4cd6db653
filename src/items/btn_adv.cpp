/*
 * Sets which parts of the video button show and its countdown text. UpdateAds picks the mode from
 * the player record, first hiding the button if it is not offered, then checking for full hearts,
 * then the waiting time. Both SetMode and SetWaitTime finish in UpdateObject, which matches the
 * parts to the mode.
 */
#include "items/btn_adv.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <limits>

#include "app/game_data.h"

namespace dobon::items {

namespace {

void Show(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void btn_adv::SetMode(MODE m) {
  mode = m;
  UpdateObject();
}

void btn_adv::SetWaitTime(std::int32_t seconds) {
  waitSecond = std::max(seconds, 0);
  if (engine::Text* text = text_time.Get()) {
    std::array<char, 32> shown{};
    std::snprintf(shown.data(), shown.size(), "%02d:%02d", waitSecond / 60, waitSecond % 60);
    text->SetText(shown.data());
  }
  UpdateObject();
}

void btn_adv::SetActive(bool active) {
  Owner().SetActive(active);
}

void btn_adv::UpdateObject() {
  Show(frame_active, mode == ENABLE);
  Show(obj_efx, mode == ENABLE);
  Show(frame_wait, mode != ENABLE);
  Show(fukidashi, mode == WAIT);
}

void btn_adv::UpdateAds(engine::Clock::WallClock::time_point now,
                        engine::Clock::WallClock::time_point lastDate) {
  const app::GameData& data = app::GameData::Instance();
  if (!data.needDispButton || !data._userData) {
    SetActive(false);
    return;
  }
  SetActive(true);
  const app::userData& user = *data._userData;
  if (user.heart >= app::userData::MAX_HEART_CNT) {
    SetMode(DISABLE);
    return;
  }
  // The cast drops fractions: with 65 s to wait, 10.9 s elapsed counts as 10 and leaves 55.
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - lastDate).count();
  const auto left = std::clamp<std::int64_t>(std::int64_t{user.remainSecW} - elapsed, 0,
                                             std::numeric_limits<std::int32_t>::max());
  if (left >= 1) {
    // Set directly, because SetWaitTime below refreshes the parts itself.
    mode = WAIT;
    SetWaitTime(static_cast<std::int32_t>(left));
  } else {
    SetMode(ENABLE);
  }
}

}  // namespace dobon::items
