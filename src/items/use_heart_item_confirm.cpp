/*
 * Runs the heart-item popup from showing a page to its single answer. ShowConfirm stores the
 * callback and rearms the buttons; each handler plays its sound and goes through Finish, which
 * disarms them, reports and closes.
 */
#include "items/use_heart_item_confirm.h"

#include <string>
#include <utility>

#include "app/game_data.h"
#include "ui/button_sound.h"

namespace dobon::items {

void UseHeartItemConfirm::ShowConfirm(HEART_RECOVER page, OnFinish callback) {
  recover = page;
  onFinish = std::move(callback);
  for (const auto& goPage : goPages) {
    if (engine::GameObject* object = goPage.Get()) object->SetActive(false);
  }
  const auto& user = app::GameData::Instance()._userData;
  const std::int32_t count = user ? user->heartItemCnt : 0;
  if (engine::Text* text = text_num_before.Get()) text->SetText(std::to_string(count));
  if (engine::Text* text = text_num_after.Get()) {
    // Subtracting in 64 bits keeps even the lowest 32-bit count from overflowing; a count of 0
    // gives "-1".
    text->SetText(std::to_string(static_cast<std::int64_t>(count) - 1));
  }
  if (page >= 0 && page < MAX_PAGE) {
    if (engine::GameObject* object = goPages[static_cast<std::size_t>(page)].Get()) {
      object->SetActive(true);
    }
  }
  isFinish = false;
}

void UseHeartItemConfirm::OnOK() {
  if (isFinish) return;
  ui::PlayButtonSE();
  Finish(true, true);
}

void UseHeartItemConfirm::OnCancel() {
  if (isFinish) return;
  ui::PlayCancelSE();
  Finish(true, false);
}

void UseHeartItemConfirm::OnClose() {
  if (isFinish) return;
  ui::PlayButtonSE();
  Finish(false, false);
}

void UseHeartItemConfirm::Finish(bool withCallback, bool use) {
  // Set before the callback runs, so a button handler called from inside it returns early.
  isFinish = true;
  if (withCallback && onFinish) {
    // Runs a copy, so the executing function survives if the callback assigns onFinish anew.
    OnFinish callback = onFinish;
    callback(use);
  }
  // The callback may have closed the popup already; closing again only repeats the request.
  Close();
}

void DialogHeartNothing::OnClose() {
  if (!IsAlive()) return;  // a second tap in the frame of the first
  ui::PlayButtonSE();
  Close();
}

}  // namespace dobon::items
