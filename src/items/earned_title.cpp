/*
 * Handles the two buttons of the new-title popup; both ignore taps after closing, and only OnClose
 * runs the stored callback.
 */
#include "items/earned_title.h"

#include <utility>

#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::items {

void GetSyougou::Show(ui::OnOkDelegate ok) {
  onOK = std::move(ok);
}

void GetSyougou::OnChangeSyougou() {
  if (!IsAlive()) return;  // closed already
  ui::PlayButtonSE();
  Close();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->ShowSyougouSelect(nullptr);
}

void GetSyougou::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  // Taken out first, so it can run after Close.
  ui::OnOkDelegate ok = std::move(onOK);
  Close();
  if (ok) ok();
}

}  // namespace dobon::items
