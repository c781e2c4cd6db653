#pragma once

#include "engine/button.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

// Enables a button and tints an image with it (a button's icon that greys out with it).
class UIButtonCustom : public engine::Component {
 public:
  engine::WeakRef<engine::Button> button;
  engine::WeakRef<engine::Image> img;
  engine::Color defaultColor = engine::Color::White();
  engine::Color disableColor = {0.5f, 0.5f, 0.5f, 1.0f};

  // Shows or hides the button's object.
  void ButtonActive(bool active);
  // Sets the button's interactable flag and tints the image to match.
  void Interactable(bool interactable);
  // The button's own flag; false without a button.
  bool IsInteractable() const;
};

}  // namespace dobon::ui
