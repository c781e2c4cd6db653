/*
 * Closes a popup through the popup host when there is one, else destroys its object directly, and
 * switches the object on or off.
 */
#include "ui/abstract_popup.h"

#include "engine/engine.h"
#include "ui/menu_popup.h"

namespace dobon::ui {

void AbstractPopup::Close() {
  if (MenuPopup* host = MenuPopup::Instance()) {
    host->Close(this);
  } else {
    engine::Destroy(&Owner());
  }
}

void AbstractPopup::OnActivate(bool b) {
  Owner().SetActive(b);
}

}  // namespace dobon::ui
