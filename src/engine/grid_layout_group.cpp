/*
 * Works out a grid's column count and derives everything else from it. PreferredSize and
 * PlaceChildren both go through ColumnCount, RowsFor and Span, so the size a grid asks for agrees
 * with the cells it fills. Sizes are floats in canvas units, while counts stay whole.
 */
#include "engine/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace dobon::engine {
namespace {

// Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. The divisor must be at
// least 1, which ColumnCount and SetConstraintCount ensure.
int RowsFor(int children, int columns) {
  return (children + columns - 1) / columns;
}

// Gaps lie only between cells: 3 cells of 100 with spacing 10 span 320.
float Span(int count, float cell, float spacing) {
  return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * spacing
                   : 0.0f;
}

}  // namespace

int GridLayoutGroup::ColumnCount(int children) const {
  switch (constraint_) {
    case Constraint::kFixedColumnCount:
      return constraint_count_;
    case Constraint::kFixedRowCount:
      // A fixed row count is an upper bound: 5 children in 4 rows give 2 columns, which fill just
      // 3 rows. The minimum of 1 covers a grid without children.
      return std::max(1, RowsFor(children, constraint_count_));
    case Constraint::kFlexible:
      break;
  }
  const float step = cell_size_.x + spacing_.x;
  // A step of zero or less cannot be divided by, so all children go in one row.
  if (step <= 0.0f) return std::max(1, children);
  const RectTransform* rect = GetComponent<RectTransform>();
  const float width = (rect ? rect->GetRect().width : 0.0f) - Padding().left - Padding().right;
  // The last cell needs no gap after it, so one spacing is added to the width: 320 with cells of
  // 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps float rounding from losing a
  // column that fits exactly.
  return std::max(1, static_cast<int>(std::floor((width + spacing_.x + 0.001f) / step)));
}

float GridLayoutGroup::PreferredSize(Axis axis) const {
  const int n = static_cast<int>(LayoutChildren().size());
  const int columns = ColumnCount(n);
  const RectOffset p = Padding();
  if (axis == Axis::kVertical) {
    return p.top + p.bottom + Span(RowsFor(n, columns), cell_size_.y, spacing_.y);
  }
  if (constraint_ == Constraint::kFlexible) {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->GetRect().width : 0.0f;
  }
  return p.left + p.right + Span(std::min(columns, n), cell_size_.x, spacing_.x);
}

void GridLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children) {
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int columns = ColumnCount(n);
  // With fewer children than columns, only the filled cells count, so a short single row is
  // aligned by its real width.
  const float x =
      StartOffset(Axis::kHorizontal, Span(std::min(columns, n), cell_size_.x, spacing_.x));
  const float y = StartOffset(Axis::kVertical, Span(RowsFor(n, columns), cell_size_.y, spacing_.y));
  for (int i = 0; i < n; ++i) {
    const float column = static_cast<float>(i % columns);
    const float row = static_cast<float>(i / columns);
    Place(*children[i],
          {x + column * (cell_size_.x + spacing_.x), y + row * (cell_size_.y + spacing_.y)},
          cell_size_);
  }
}

}  // namespace dobon::engine
