#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/rect_transform.h"
#include "engine/text_anchor.h"

namespace dobon::engine {

class GameObject;

// Margins inside a layout group, in canvas units.
struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// Base of the layout groups: each lays out the rectangles of its active children (those
// not ignoring layout) inside its own rectangle, less the padding, in LateUpdate or at once
// through RebuildLayout. Children are placed from the group's upper-left corner: a laid out
// child's anchors are set to that corner, and its anchored position and (where the group
// controls it) its size are set.
//
// Preferred size of an element along an axis: its LayoutElement's preferred size when set
// (at least its minimum), else the preferred size of its own enabled layout group, else 0.
class LayoutGroup : public Component {
 public:
  using Axis = RectTransform::Axis;

  RectOffset Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  TextAnchor ChildAlignment() const { return child_alignment_; }
  void SetChildAlignment(TextAnchor alignment) { child_alignment_ = alignment; }

  // What this group needs along the axis to hold its children, padding included.
  virtual float PreferredSize(Axis axis) const = 0;
  // Fits a ContentSizeFitter on this object first, then places the children.
  void ApplyLayout();

  static float PreferredSizeOf(const RectTransform& element, Axis axis);

 protected:
  void LateUpdate() override { ApplyLayout(); }

  virtual void PlaceChildren(const std::vector<RectTransform*>& children) = 0;
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child with its upper-left corner `inset` from the group's upper-left corner.
  static void Place(RectTransform& child, Vec2 inset, Vec2 size);
  // Where content of `used` size starts along the axis, after padding and alignment.
  float StartOffset(Axis axis, float used) const;

 private:
  RectOffset padding_;
  TextAnchor child_alignment_ = TextAnchor::kUpperLeft;
};

// Lays out every layout group and size fitter at and below `root` now, parents first.
void RebuildLayout(GameObject& root);

}  // namespace dobon::engine
