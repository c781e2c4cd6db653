#pragma once

#include "engine/layout_group.h"

namespace dobon::engine {

// Lays children out in one row (horizontal) or column (vertical, from the top), with the
// spacing between them; along the other axis each child is aligned on its own. A child's
// size is kept unless the group controls that axis, when it becomes the child's preferred
// size. HorizontalLayoutGroup and VerticalLayoutGroup pick the axis.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  bool ChildControlWidth() const { return control_width_; }
  void SetChildControlWidth(bool value) { control_width_ = value; }
  bool ChildControlHeight() const { return control_height_; }
  void SetChildControlHeight(bool value) { control_height_ = value; }

  float PreferredSize(Axis axis) const override;

 protected:
  explicit LinearLayoutGroup(Axis main_axis) : main_(main_axis) {}
  void PlaceChildren(const std::vector<RectTransform*>& children) override;

 private:
  float ChildSize(const RectTransform& child, Axis axis) const;

  Axis main_;
  float spacing_ = 0.0f;
  bool control_width_ = false;
  bool control_height_ = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(Axis::kHorizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(Axis::kVertical) {}
};

}  // namespace dobon::engine
