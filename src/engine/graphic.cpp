/*
 * Looks up a graphic's rectangle on its own object and its canvas by walking up the parents.
 */
#include "engine/graphic.h"

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace dobon::engine {

RectTransform* Graphic::GetRectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
  for (const GameObject* o = &Owner(); o; o = o->Parent()) {
    // An object may carry several canvases; disabled ones are passed over, here and further up.
    for (Canvas* c : o->GetComponents<Canvas>()) {
      if (c->Enabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace dobon::engine
