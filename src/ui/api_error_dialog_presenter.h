#pragma once

#include <memory>

#include "net/api/api_error_presenter.h"

namespace dobon::ui {

// The API client's way to the error dialog: each request goes to the popup host of the
// current scene, looked up when it comes, so no scene object is held. Without a host nothing
// is shown.
class ApiErrorDialogPresenter : public api::ApiErrorPresenter {
 public:
  void ShowAPIErrorDialog(api::RESULTTYPE result, std::shared_ptr<api::Protocol> protocol,
                          OnFinishDelegate onFinish, bool topmost) override;

  // Makes this the client's presenter, unless it is already.
  static void Install();
};

}  // namespace dobon::ui
