/*
 * Measures and places the children of a row or a column with the same code, by naming the axes
 * main and cross instead of x and y. PreferredSize and PlaceChildren both take child sizes from
 * ChildSize, so the size reported to a fitter agrees with the room the children are given.
 */
#include "engine/linear_layout_group.h"

#include <algorithm>

namespace dobon::engine {
namespace {

// Returns a reference so that PlaceChildren can write one component by axis.
float& At(Vec2& v, RectTransform::Axis axis) {
  return axis == RectTransform::Axis::kHorizontal ? v.x : v.y;
}

RectTransform::Axis Other(RectTransform::Axis axis) {
  return axis == RectTransform::Axis::kHorizontal ? RectTransform::Axis::kVertical
                                                  : RectTransform::Axis::kHorizontal;
}

}  // namespace

float LinearLayoutGroup::ChildSize(const RectTransform& child, Axis axis) const {
  const bool controlled = axis == Axis::kHorizontal ? control_width_ : control_height_;
  if (controlled) return PreferredSizeOf(child, axis);
  const Vec2 size = child.GetRect().Size();
  return axis == Axis::kHorizontal ? size.x : size.y;
}

float LinearLayoutGroup::PreferredSize(Axis axis) const {
  const std::vector<RectTransform*> children = LayoutChildren();
  float total = 0.0f;
  for (const RectTransform* child : children) {
    const float size = ChildSize(*child, axis);
    // Sizes add up along the main axis, while across it the largest child decides. In a column,
    // heights 50 and 30 give 80 and widths 100 and 200 give 200.
    total = axis == main_ ? total + size : std::max(total, size);
  }
  // The check also keeps the unsigned size() - 1 from wrapping round when there are no children.
  if (axis == main_ && children.size() > 1) {
    total += spacing_ * static_cast<float>(children.size() - 1);
  }
  const RectOffset p = Padding();
  return total + (axis == Axis::kHorizontal ? p.left + p.right : p.top + p.bottom);
}

void LinearLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children) {
  const Axis cross = Other(main_);
  // Unlike PreferredSize, this total leaves the padding out.
  float used = 0.0f;
  for (const RectTransform* child : children) used += ChildSize(*child, main_);
  if (children.size() > 1) used += spacing_ * static_cast<float>(children.size() - 1);
  float position = StartOffset(main_, used);
  for (RectTransform* child : children) {
    Vec2 size;
    At(size, main_) = ChildSize(*child, main_);
    At(size, cross) = ChildSize(*child, cross);
    Vec2 inset;
    At(inset, main_) = position;
    At(inset, cross) = StartOffset(cross, At(size, cross));
    Place(*child, inset, size);
    // The spacing added after the last child is never used.
    position += At(size, main_) + spacing_;
  }
}

}  // namespace dobon::engine
