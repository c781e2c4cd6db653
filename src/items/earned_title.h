#pragma once

#include "ui/abstract_popup.h"

namespace dobon::items {

// Tells the player that a new title was earned and offers the title picker.
class GetSyougou : public ui::AbstractPopup {
 public:
  ui::OnOkDelegate onOK;

  void Show(ui::OnOkDelegate onOK);
  // Closes and opens the title picker, whose end the popup host reports.
  void OnChangeSyougou();
  // Closes, then runs onOK.
  void OnClose();
};

}  // namespace dobon::items
