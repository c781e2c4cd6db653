/*
 * Runs a yes/no popup in which the first answer wins: Show stores the callback and activates the
 * object, then OnOK or OnCancel goes through Finish, which closes the popup before it reports the
 * answer.
 */
#include "home/dialog_review.h"

#include <utility>

#include "app/app_config.h"
#include "engine/game_object.h"
#include "platform/platform.h"
#include "ui/button_sound.h"

namespace dobon::home {

void DialogReview::Start() {
  if (!shown_) Owner().SetActive(false);  // made and not shown yet
}

void DialogReview::Show(ui::OnOkCancelDelegate callback) {
  onOkCancel = std::move(callback);
  shown_ = true;
  Owner().SetActive(true);
}

void DialogReview::OnOK() {
  if (finished_) return;
  ui::PlayButtonSE();
  Finish(true);
}

void DialogReview::OnCancel() {
  if (finished_) return;
  ui::PlayCancelSE();
  Finish(false);
}

void DialogReview::Finish(bool yes) {
  finished_ = true;
  // Moved into a local before Close, so the call below needs no member of a popup that is already
  // closed.
  ui::OnOkCancelDelegate callback = std::move(onOkCancel);
  Close();
  if (callback) callback(yes);
}

void RequestReview() {
  const std::string& appId = app::AppConfig::Current().storeAppId;
  if (appId.empty()) return;
  if (const auto& store = platform::Platform::Get().appStore) store->OpenStorePage(appId);
}

}  // namespace dobon::home
