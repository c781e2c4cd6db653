#pragma once

#include "ui/abstract_popup.h"

namespace dobon::ui {

// The maintenance notice (its message is template data). Both buttons lead to the title; the
// callback runs just before the notice goes, the only popup that reports before it closes.
class DialogMaintenance : public AbstractPopup {
 public:
  OnOkDelegate onFinish;

  void Show(OnOkDelegate callback);
  // Runs the callback, then closes.
  void Close() override;
  void OnClose();    // the button sound, close, the title
  void OnTwitter();  // as OnClose, then the game's social page in the browser
};

}  // namespace dobon::ui
