#pragma once

#include <cstdint>
#include <string>

#include "content/asset_update_presenter.h"

namespace dobon::ui {

// The asset update's way to the popup host and the busy indicator of the current scene,
// looked up at each request, so no scene object is held.
class AssetUpdateDialogPresenter : public content::AssetUpdatePresenter {
 public:
  bool ShowDownLoadComf(std::int64_t size, OnAnswer onAnswer) override;
  bool ShowDialogOK(const std::string& title, const std::string& text, OnOk onOk) override;
  void ShowIndicator(float delay) override;
  void HideIndicator() override;

  // Makes this the update's presenter, unless it is already.
  static void Install();
};

}  // namespace dobon::ui
