/*
 * Forwards the asset update's dialogs to the popup host and its busy display to the indicator.
 * Both are looked up anew at each request, so a change of scene needs no new presenter.
 */
#include "ui/asset_update_dialog_presenter.h"

#include <memory>
#include <utility>

#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::ui {

bool AssetUpdateDialogPresenter::ShowDownLoadComf(std::int64_t size, OnAnswer onAnswer) {
  MenuPopup* host = MenuPopup::Instance();
  // Without a host the result is false and `onAnswer` is dropped uncalled, so the caller must go
  // on by the result.
  return host != nullptr && host->ShowDialogDownLoadComf(size, std::move(onAnswer));
}

bool AssetUpdateDialogPresenter::ShowDialogOK(const std::string& title, const std::string& text,
                                              OnOk onOk) {
  MenuPopup* host = MenuPopup::Instance();
  return host != nullptr && host->ShowDialogOK(title, text, std::move(onOk));
}

void AssetUpdateDialogPresenter::ShowIndicator(float delay) {
  if (Indicator* indicator = Indicator::Instance()) indicator->Show(delay);
}

void AssetUpdateDialogPresenter::HideIndicator() {
  if (Indicator* indicator = Indicator::Instance()) indicator->Hide();
}

void AssetUpdateDialogPresenter::Install() {
  // Looks at the type of the present presenter: one of another type is replaced, one of this type
  // stays.
  if (std::dynamic_pointer_cast<AssetUpdateDialogPresenter>(
          content::AssetUpdatePresenter::Current())) {
    return;
  }
  content::AssetUpdatePresenter::Install(std::make_shared<AssetUpdateDialogPresenter>());
}

}  // namespace dobon::ui
