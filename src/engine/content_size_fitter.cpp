/*
 * Resizes its rectangle to the preferred size that LayoutGroup reports, leaving an unconstrained
 * axis untouched.
 */
#include "engine/content_size_fitter.h"

#include "engine/game_object.h"
#include "engine/layout_group.h"
#include "engine/rect_transform.h"

namespace dobon::engine {

void ContentSizeFitter::Apply() {
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect || !IsAlive()) return;
  using Axis = RectTransform::Axis;
  if (horizontal_ == FitMode::kPreferredSize) {
    rect->SetSizeWithCurrentAnchors(Axis::kHorizontal,
                                    LayoutGroup::PreferredSizeOf(*rect, Axis::kHorizontal));
  }
  // The height is measured after the new width is set, so a height that depends on width comes out
  // right.
  if (vertical_ == FitMode::kPreferredSize) {
    rect->SetSizeWithCurrentAnchors(Axis::kVertical,
                                    LayoutGroup::PreferredSizeOf(*rect, Axis::kVertical));
  }
}

}  // namespace dobon::engine
