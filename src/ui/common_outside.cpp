/*
 * On waking, destroys the editing picture's whole object, not just its image, and clears the
 * reference.
 */
#include "ui/common_outside.h"

#include "engine/engine.h"
#include "engine/image.h"

namespace dobon::ui {

void common_outside::Awake() {
  if (engine::Image* image = templateImage.Get()) engine::Destroy(&image->Owner());
  templateImage.Reset();
}

}  // namespace dobon::ui
