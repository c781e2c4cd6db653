#pragma once

#include <memory>
#include <vector>

#include "net/api/api_error_presenter.h"
#include "net/api/protocol.h"

namespace dobon::testing {

// Records every API-error dialog asked for, and installs itself while it lives.
class RecordingApiErrorPresenter : public api::ApiErrorPresenter {
 public:
  struct Shown {
    api::RESULTTYPE result;
    std::shared_ptr<api::Protocol> protocol;
    OnFinishDelegate onFinish;
    bool topmost = false;
  };

  void ShowAPIErrorDialog(api::RESULTTYPE result, std::shared_ptr<api::Protocol> protocol,
                          OnFinishDelegate onFinish, bool topmost) override {
    shown.push_back(Shown{result, std::move(protocol), std::move(onFinish), topmost});
  }

  // Installs a fresh recorder as the presenter; removes it again when the guard goes.
  class Installed {
   public:
    Installed() : recorder(std::make_shared<RecordingApiErrorPresenter>()) {
      api::ApiErrorPresenter::Install(recorder);
    }
    ~Installed() { api::ApiErrorPresenter::Install(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    std::shared_ptr<RecordingApiErrorPresenter> recorder;
  };

  std::vector<Shown> shown;
};

}  // namespace dobon::testing
