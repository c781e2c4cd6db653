/*
 * Both button handlers go through Close, which runs the callback before the base class takes the
 * notice down, and then ask SceneFlow for the title.
 */
#include "ui/dialog_maintenance.h"

#include <utility>

#include "app/const_define.h"
#include "app/utility.h"
#include "ui/button_sound.h"
#include "ui/scene_flow.h"

namespace dobon::ui {

void DialogMaintenance::Show(OnOkDelegate callback) {
  onFinish = std::move(callback);
}

void DialogMaintenance::Close() {
  if (!IsAlive()) return;
  if (OnOkDelegate callback = std::move(onFinish)) callback();
  AbstractPopup::Close();
}

void DialogMaintenance::OnClose() {
  if (!IsAlive()) return;
  PlayButtonSE();
  Close();
  SceneFlow::GoToTitle();
}

void DialogMaintenance::OnTwitter() {
  if (!IsAlive()) return;
  PlayButtonSE();
  Close();
  SceneFlow::GoToTitle();
  // Nothing after Close reads a member of the notice; an empty address leaves just the title.
  const std::string page = app::ConstDefine::URL_Twitter();
  if (!page.empty()) app::Utility::OpenWeb(page);
}

}  // namespace dobon::ui
