/*
 * Keeps a hidden cell from ever staying LoadCompleted: whichever comes second, the hiding or the
 * end of the load, makes it Ready.
 */
#include "ui/list_item_content.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace dobon::ui {

void ListItemContent::SetState(eState value) {
  _state = value == eState::LoadCompleted && _isHide ? eState::Ready : value;
}

void ListItemContent::SetIsHide(bool value) {
  _isHide = value;
  if (value && _state == eState::LoadCompleted) _state = eState::Ready;
}

engine::RectTransform* ListItemContent::rectTransform() {
  if (!rect_looked_up_) {
    // Set whatever the lookup finds, so a cell without a rectangle is not searched again.
    rect_looked_up_ = true;
    rect_ = GetComponent<engine::RectTransform>();
  }
  return rect_.Get();
}

}  // namespace dobon::ui
