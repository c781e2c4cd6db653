/*
 * Fills in the body text, stores the callback in an inherited member for the answer, and activates
 * the object.
 */
#include "ui/dialog_ok_cancel.h"

#include <utility>

#include "engine/game_object.h"

namespace dobon::ui {

void DialogOKCancel::Show(const std::string&, const std::string& text,
                          OnOkCancelDelegate callback) {
  onOkCancel = std::move(callback);
  if (engine::Text* body = text_body.Get()) body->SetText(text);
  Owner().SetActive(true);
}

}  // namespace dobon::ui
