/*
 * Opens the popups for obtained cards and support goods through one shared set of openers. Each
 * Show call lets Make copy the template under the menu host, then hands the list and callback to
 * the opener. An entry must be filled in before its call, or the call returns false.
 */
#include "ui/obtained_screens.h"

#include <utility>

#include "ui/menu_popup.h"

namespace dobon::ui {
namespace {

// The lambda widens the picked popup to a Component for the host, and the outer cast narrows it
// back to AbstractPopup.
template <class... Args>
AbstractPopup* Make(const PopupOpener<Args...>& opener, engine::GameObject* parent,
                    const std::string& templateName) {
  MenuPopup* host = MenuPopup::Instance();
  if (host == nullptr || !opener) return nullptr;
  return static_cast<AbstractPopup*>(
      host->AddChild(parent, templateName, [&opener](engine::GameObject& root) {
        return static_cast<engine::Component*>(opener.Pick(root));
      }));
}

}  // namespace

ObtainedScreens& ObtainedScreens::Get() {
  static ObtainedScreens screens;
  return screens;
}

bool ObtainedScreens::ShowCardGet(engine::GameObject* parent, const std::string& templateName,
                                  std::shared_ptr<app::cardLevelUpInfoList> list,
                                  OnOkDelegate onFinish) {
  const ObtainedScreens& screens = Get();
  AbstractPopup* popup = Make(screens.CardGet, parent, templateName);
  // onFinish is dropped uncalled here, so a caller waiting for it must continue by itself.
  if (popup == nullptr) return false;
  screens.CardGet.Show(*popup, std::move(list), std::move(onFinish));
  return true;
}

bool ObtainedScreens::ShowSupportGoodsGet(engine::GameObject* parent,
                                          const std::string& templateName,
                                          std::shared_ptr<app::supportGoodsInfoList> list,
                                          std::optional<std::int32_t> getKiramekiPt,
                                          OnOkDelegate onFinish) {
  const ObtainedScreens& screens = Get();
  AbstractPopup* popup = Make(screens.SupportGoodsGet, parent, templateName);
  if (popup == nullptr) return false;
  screens.SupportGoodsGet.Show(*popup, std::move(list), getKiramekiPt, std::move(onFinish));
  return true;
}

}  // namespace dobon::ui
