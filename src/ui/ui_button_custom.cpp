/*
 * Forwards show, enable and tint calls to a weakly held button and image, each looked up on every
 * call and skipped on its own when gone.
 */
#include "ui/ui_button_custom.h"

#include "engine/game_object.h"

namespace dobon::ui {

void UIButtonCustom::ButtonActive(bool active) {
  if (engine::Button* b = button.Get()) b->Owner().SetActive(active);
}

void UIButtonCustom::Interactable(bool interactable) {
  if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
  if (engine::Image* image = img.Get()) image->SetColor(interactable ? defaultColor : disableColor);
}

bool UIButtonCustom::IsInteractable() const {
  const engine::Button* b = button.Get();
  return b && b->Interactable();
}

}  // namespace dobon::ui
