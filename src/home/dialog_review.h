#pragma once

#include "ui/abstract_popup.h"

namespace dobon::home {

// Asks whether the player will review the app; the popup host sends the answer to the game
// server and opens the store page after a yes.
class DialogReview : public ui::AbstractPopup {
 public:
  ui::OnOkCancelDelegate onOkCancel;

  void Show(ui::OnOkCancelDelegate callback);
  void OnOK();
  void OnCancel();

 protected:
  void Start() override;

 private:
  void Finish(bool yes);
  bool shown_ = false;
  bool finished_ = false;
};

// Opens the app's page in the store (the store id is a configuration value).
void RequestReview();

}  // namespace dobon::home
