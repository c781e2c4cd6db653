/*
 * Holds what the layout groups share: choosing children, measuring them, placing them and running
 * a layout pass. ApplyLayout sizes the group's own rectangle first and then hands the chosen
 * children to the subclass's PlaceChildren, which can use StartOffset and Place. RebuildLayout
 * does this for a whole subtree at once.
 */
#include "engine/layout_group.h"

#include <algorithm>

#include "engine/content_size_fitter.h"
#include "engine/game_object.h"
#include "engine/layout_element.h"

namespace dobon::engine {

float LayoutGroup::PreferredSizeOf(const RectTransform& element, Axis axis) {
  const bool horizontal = axis == Axis::kHorizontal;
  float min = 0.0f;
  if (const auto* e = element.GetComponent<LayoutElement>(); e && e->IsActiveAndEnabled()) {
    min = std::max(0.0f, horizontal ? e->MinWidth() : e->MinHeight());
    const float preferred = horizontal ? e->PreferredWidth() : e->PreferredHeight();
    // The minimum wins over a smaller preferred size: 50 and 30 give 50. With no preferred size
    // set, the minimum still applies to the nested group's size below.
    if (preferred >= 0.0f) return std::max(min, preferred);
  }
  if (const auto* g = element.GetComponent<LayoutGroup>(); g && g->IsActiveAndEnabled()) {
    return std::max(min, g->PreferredSize(axis));
  }
  return min;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* child : Owner().Children()) {
    // Looks at the child's own flag, so the choice does not depend on whether the parents are
    // active.
    if (!child->ActiveSelf()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const auto* e = child->GetComponent<LayoutElement>();
    if (e && e->Enabled() && e->IgnoreLayout()) continue;
    out.push_back(rect);
  }
  return out;
}

void LayoutGroup::Place(RectTransform& child, Vec2 inset, Vec2 size) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  child.SetSizeDelta(size);
  const Vec2 pivot = child.Pivot();
  // Insets count downwards but positions count upwards, hence the minus. Inset (10,20), size
  // (100,50) and a centred pivot give (60,-45).
  child.SetAnchoredPosition({inset.x + size.x * pivot.x, -(inset.y + size.y * (1.0f - pivot.y))});
}

float LayoutGroup::StartOffset(Axis axis, float used) const {
  const RectTransform* rect = GetComponent<RectTransform>();
  const Vec2 size = rect ? rect->GetRect().Size() : Vec2{};
  if (axis == Axis::kHorizontal) {
    const float surplus = size.x - padding_.left - padding_.right - used;
    // With a width of 300, padding of 10 on both sides and 200 used, 80 is left over; a fraction
    // of 0.5 starts the content at 50. Content that is too wide makes the surplus negative and can
    // start before the padding.
    return padding_.left + surplus * HorizontalFraction(child_alignment_);
  }
  const float surplus = size.y - padding_.top - padding_.bottom - used;
  // The fraction is turned round because this offset is measured from the top.
  return padding_.top + surplus * (1.0f - VerticalFraction(child_alignment_));
}

void LayoutGroup::ApplyLayout() {
  if (!IsAlive() || !GetComponent<RectTransform>()) return;
  // The fitter may change this rectangle, and placing reads its size, so fitting comes first.
  if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled()) {
    fitter->Apply();
  }
  PlaceChildren(LayoutChildren());
}

void RebuildLayout(GameObject& root) {
  if (!root.ActiveInHierarchy()) return;
  if (auto* group = root.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
    // ApplyLayout already runs the fitter, so the other branch serves objects without a working
    // group.
    group->ApplyLayout();
  } else if (auto* fitter = root.GetComponent<ContentSizeFitter>();
             fitter && fitter->IsActiveAndEnabled()) {
    fitter->Apply();
  }
  // Children come after their parent because its layout may have just set their sizes.
  for (GameObject* child : root.Children()) RebuildLayout(*child);
}

}  // namespace dobon::engine
