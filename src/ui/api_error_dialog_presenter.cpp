/*
 * Passes API errors on to the popup host and installs itself as the client's presenter.
 */
#include "ui/api_error_dialog_presenter.h"

#include <utility>

#include "ui/menu_popup.h"

namespace dobon::ui {

void ApiErrorDialogPresenter::ShowAPIErrorDialog(api::RESULTTYPE result,
                                                 std::shared_ptr<api::Protocol> protocol,
                                                 OnFinishDelegate onFinish, bool topmost) {
  // Without a host `onFinish` is dropped uncalled, so a caller can't count on an answer.
  if (MenuPopup* host = MenuPopup::Instance()) {
    host->ShowAPIErrorDialog(result, std::move(protocol), std::move(onFinish), topmost);
  }
}

void ApiErrorDialogPresenter::Install() {
  // The cast also gives null when no presenter is set; a repeated call keeps the present object.
  if (std::dynamic_pointer_cast<ApiErrorDialogPresenter>(api::ApiErrorPresenter::Current())) return;
  api::ApiErrorPresenter::Install(std::make_shared<ApiErrorDialogPresenter>());
}

}  // namespace dobon::ui
