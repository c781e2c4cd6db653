#pragma once

#include <functional>
#include <memory>

#include "net/api/result_type.h"

namespace dobon::api {

// The one dialog for a failed server call. The client opens it for keep-alive answers that
// wiped the account; screens open it for their own failures. The popup host implements it and
// installs itself at start-up, so the client never includes the UI.
class ApiErrorPresenter {
 public:
  // The dialog's end: 0 normal, 1 retry, 2 cancel.
  using OnFinishDelegate = std::function<void(int result)>;

  virtual ~ApiErrorPresenter() = default;

  // `onFinish` may be empty. An implementation backed by a scene object must hold it weakly:
  // the presenter may be asked after that object is gone.
  virtual void ShowAPIErrorDialog(RESULTTYPE result, std::shared_ptr<Protocol> protocol,
                                  OnFinishDelegate onFinish, bool topmost) = 0;

  // The installed presenter, or null (then nothing is shown). Main thread only.
  static void Install(std::shared_ptr<ApiErrorPresenter> presenter);
  static std::shared_ptr<ApiErrorPresenter> Current();
};

}  // namespace dobon::api
