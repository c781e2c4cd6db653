/*
 * Builds small UI trees under vertical, horizontal and grid layout groups, runs a layout and
 * checks the children's insets and sizes in exact numbers. Layout is triggered either by an engine
 * step or by a direct RebuildLayout call. The vertical and grid tests then change settings on the
 * same group to check a second case, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "engine/content_size_fitter.h"
#include "engine/grid_layout_group.h"
#include "engine/layout_element.h"
#include "engine/linear_layout_group.h"
#include "testing/ui_fixture.h"

namespace dobon::engine {
namespace {

class LayoutTest : public testing::UiFixture {
 protected:
  // Every child starts at (33, 44), so one that the layout leaves alone can be told from one that
  // it placed.
  RectTransform* Child(GameObject* parent, const char* name, Vec2 size) {
    return RectTransform::Of(*MakeUi(name, parent, size, {33.0f, 44.0f}));
  }
  // The child's upper-left corner relative to the parent's, y downwards.
  static Vec2 Inset(const RectTransform& child) {
    // Rects start at their lower-left corner with y upwards, so the gap at the top is the parent's
    // top edge minus the child's.
    const Rect parent = child.ParentRect()->ScreenRect();
    const Rect r = child.ScreenRect();
    return {r.x - parent.x, (parent.y + parent.height) - (r.y + r.height)};
  }
};

TEST_F(LayoutTest, VerticalListGrowsItsContentToFitTheRows) {
  GameObject* list = MakeUi("list", nullptr, {300.0f, 10.0f});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({.left = 10.0f, .right = 10.0f, .top = 5.0f, .bottom = 15.0f});
  group->SetSpacing(4.0f);
  group->SetChildAlignment(TextAnchor::kUpperCenter);
  list->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::kPreferredSize);
  RectTransform* a = Child(list, "a", {100.0f, 50.0f});
  RectTransform* b = Child(list, "b", {200.0f, 30.0f});
  // At 500 tall, this child would show at once in the height below if inactive children were
  // counted.
  RectTransform* hidden = Child(list, "hidden", {100.0f, 500.0f});
  hidden->Owner().SetActive(false);
  RectTransform* free = Child(list, "free", {10.0f, 10.0f});
  free->Owner().AddComponent<LayoutElement>()->SetIgnoreLayout(true);

  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(RectTransform::Of(*list)->GetRect().height, 5.0f + 50.0f + 4.0f + 30.0f + 15.0f);
  // The width 300 less 10 and 10 leaves 280, so a sits at 10 + (280 - 100) / 2 = 100. In the same
  // way b sits at 10 + (280 - 200) / 2 = 50, and its top is 5 + 50 + 4 = 59.
  EXPECT_EQ(Inset(*a), (Vec2{100.0f, 5.0f})) << "centred in the 280 between the paddings";
  EXPECT_EQ(Inset(*b), (Vec2{50.0f, 59.0f}));
  EXPECT_EQ(free->AnchoredPosition(), (Vec2{33.0f, 44.0f})) << "left where it was";

  // Controlling the child heights gives each its preferred height.
  group->SetChildControlHeight(true);
  a->Owner().AddComponent<LayoutElement>()->SetPreferredHeight(80.0f);
  RebuildLayout(*list);
  EXPECT_FLOAT_EQ(a->GetRect().height, 80.0f);
  // Nothing gives b a preferred height, so it collapses to 0, yet the spacing before it still
  // counts in the total of 104.
  EXPECT_FLOAT_EQ(b->GetRect().height, 0.0f);
  EXPECT_FLOAT_EQ(RectTransform::Of(*list)->GetRect().height, 5.0f + 80.0f + 4.0f + 0.0f + 15.0f);
}

TEST_F(LayoutTest, HorizontalRowAlignsAlongBothAxes) {
  GameObject* row = MakeUi("row", nullptr, {500.0f, 100.0f});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10.0f);
  group->SetChildAlignment(TextAnchor::kLowerRight);
  RectTransform* a = Child(row, "a", {100.0f, 40.0f});
  RectTransform* b = Child(row, "b", {50.0f, 60.0f});
  RebuildLayout(*row);
  // The row uses 100 + 10 + 50 = 160 and so starts at 500 - 160 = 340. Each child meets the bottom
  // edge on its own: 100 - 40 = 60 and 100 - 60 = 40.
  EXPECT_EQ(Inset(*a), (Vec2{340.0f, 60.0f}));
  EXPECT_EQ(Inset(*b), (Vec2{450.0f, 40.0f}));
  EXPECT_FLOAT_EQ(group->PreferredSize(RectTransform::Axis::kHorizontal), 160.0f);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
  GameObject* grid = MakeUi("grid", nullptr, {700.0f, 100.0f});
  auto* group = grid->AddComponent<GridLayoutGroup>();
  group->SetCellSize({200.0f, 120.0f});
  group->SetSpacing({10.0f, 20.0f});
  grid->AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::kPreferredSize);
  RectTransform* cells[7];
  for (int i = 0; i < 7; ++i) cells[i] = Child(grid, "cell", {1.0f, 1.0f});

  RebuildLayout(*grid);
  // Three columns need 3 * 200 + 2 * 10 = 620; a fourth would need 830.
  EXPECT_EQ(group->ColumnCount(7), 3) << "three 210-wide columns fit 700";
  EXPECT_FLOAT_EQ(RectTransform::Of(*grid)->GetRect().height, 3 * 120.0f + 2 * 20.0f);
  // Index 4 is the second cell of the second row: one step of 200 + 10 across and one of 120 + 20
  // down.
  EXPECT_EQ(Inset(*cells[4]), (Vec2{210.0f, 140.0f}));
  EXPECT_EQ(cells[6]->GetRect().Size(), (Vec2{200.0f, 120.0f}));

  group->SetConstraint(GridLayoutGroup::Constraint::kFixedRowCount);
  group->SetConstraintCount(2);
  // Seven cells over two rows round up to four columns.
  EXPECT_EQ(group->ColumnCount(7), 4);
  RectTransform::Of(*grid)->SetSizeDelta({100.0f, 100.0f});
  group->SetConstraint(GridLayoutGroup::Constraint::kFlexible);
  EXPECT_EQ(group->ColumnCount(7), 1) << "narrower than a cell still holds one column";
}

}  // namespace
}  // namespace dobon::engine
