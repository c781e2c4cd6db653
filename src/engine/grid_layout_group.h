#pragma once

#include "engine/layout_group.h"

namespace dobon::engine {

// Lays children out in cells of one size, row by row from the upper-left corner. The number
// of columns is fixed, follows from a fixed number of rows, or (flexible) is as many as fit
// the group's width, at least one. Children take the cell size.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { kFlexible, kFixedColumnCount, kFixedRowCount };

  Vec2 CellSize() const { return cell_size_; }
  void SetCellSize(Vec2 size) { cell_size_ = size; }
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
  Constraint GetConstraint() const { return constraint_; }
  void SetConstraint(Constraint constraint) { constraint_ = constraint; }
  int ConstraintCount() const { return constraint_count_; }
  void SetConstraintCount(int count) { constraint_count_ = count > 0 ? count : 1; }

  // Columns used for `children` children.
  int ColumnCount(int children) const;
  // A flexible grid wants the width it has.
  float PreferredSize(Axis axis) const override;

 protected:
  void PlaceChildren(const std::vector<RectTransform*>& children) override;

 private:
  Vec2 cell_size_{100.0f, 100.0f};
  Vec2 spacing_;
  Constraint constraint_ = Constraint::kFlexible;
  int constraint_count_ = 2;
};

}  // namespace dobon::engine
