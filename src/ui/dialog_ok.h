#pragma once

#include <string>

#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::ui {

// The message dialog: a body text and one OK button. The title is not shown.
class DialogOK : public AbstractPopup {
 public:
  engine::WeakRef<engine::Text> text_body;
  OnOkDelegate onOK;

  void Show(const std::string& title, const std::string& body, OnOkDelegate onOk);
  // The button sound, close, then the callback.
  void OnOK();

 protected:
  // Hidden until shown.
  void Awake() override;
};

}  // namespace dobon::ui
