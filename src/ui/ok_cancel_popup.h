#pragma once

#include "ui/abstract_popup.h"

namespace dobon::ui {

// A popup that asks OK or Cancel: hidden until shown, and each button closes it and then
// reports the answer.
class OkCancelPopup : public AbstractPopup {
 public:
  OnOkCancelDelegate onOkCancel;

  void OnOK();      // the button sound, close, then true
  void OnCancel();  // the cancel sound, close, then false

 protected:
  void Awake() override;

 private:
  void Answer(bool ok);
};

}  // namespace dobon::ui
