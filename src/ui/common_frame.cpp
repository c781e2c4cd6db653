#include "ui/common_frame.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/rect_transform.h"

namespace dobon::ui {

void common_frame::Update() {
  if (!looked_up_) {
    looked_up_ = true;
    rect_ = GetComponent<engine::RectTransform>();
    if (const auto* r = rect_.Get()) parentRect_ = r->ParentRect();
  }
  engine::RectTransform* own = rect_.Get();
  const engine::RectTransform* parent = parentRect_.Get();
  if (!own || !parent) return;
  // Written so that limits set the wrong way round still give a height.
  const float height = std::max(minHeight, std::min(parent->SizeDelta().y, maxHeight));
  own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::kVertical, height);
}

}  // namespace dobon::ui
