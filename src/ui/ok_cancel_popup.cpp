/*
 * Turns either button into one answer, ignoring taps once the popup is closed.
 */
#include "ui/ok_cancel_popup.h"

#include <utility>

#include "engine/game_object.h"
#include "ui/button_sound.h"

namespace dobon::ui {

void OkCancelPopup::Awake() {
  Owner().SetActive(false);
}

void OkCancelPopup::OnOK() {
  if (!IsAlive()) return;  // closed already
  PlayButtonSE();
  Answer(true);
}

void OkCancelPopup::OnCancel() {
  if (!IsAlive()) return;
  PlayCancelSE();
  Answer(false);
}

void OkCancelPopup::Answer(bool ok) {
  // Taken out before Close, so the call below needs no member of the closed popup.
  OnOkCancelDelegate callback = std::move(onOkCancel);
  Close();
  if (callback) callback(ok);
}

}  // namespace dobon::ui
