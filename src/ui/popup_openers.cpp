/*
 * Holds the single shared set of openers, created on first use.
 */
#include "ui/popup_openers.h"

namespace dobon::ui {

PopupOpeners& PopupOpeners::Get() {
  static PopupOpeners openers;
  return openers;
}

}  // namespace dobon::ui
