#pragma once

#include <string>

#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/ok_cancel_popup.h"

namespace dobon::ui {

// The question dialog: a body text, OK and Cancel. The title is not shown.
class DialogOKCancel : public OkCancelPopup {
 public:
  engine::WeakRef<engine::Text> text_body;

  void Show(const std::string& title, const std::string& text, OnOkCancelDelegate callback);
};

}  // namespace dobon::ui
