/*
 * Raises onClick for clicks on an active, enabled and interactable button.
 */
#include "engine/button.h"

namespace dobon::engine {

void Button::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace dobon::engine
