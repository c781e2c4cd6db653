#include "ui/ui_custom_grid_layout_group.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/rect_mask_2d.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "testing/ui_fixture.h"

namespace dobon::ui {
namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = ListItemContent::eState;

// A list view 640 wide and 300 high (its top-left corner at the origin of its space) whose
// content is a grid of 200 x 100 cells, 10 apart: 3 cells a row, 3 rows in view. The owner
// writes "item <index>" on each cell it is asked to fill, at once or, with `later`, when the
// test runs the completion actions it keeps.
class GridListTest : public testing::UiFixture {
 protected:
  GridListTest() {
    engine::TemplateRegistry::Register("grid_cell", [this](engine::GameObject& root) {
      root.AddComponent<engine::Text>();
      ++made;
      return true;
    });
    view = MakeUi("view", nullptr, {640.0f, 300.0f});
    auto* view_rect = engine::RectTransform::Of(*view);
    view_rect->SetPivot({0.0f, 1.0f});
    view_rect->SetAnchoredPosition({-320.0f, 150.0f});
    view->AddComponent<engine::Image>();
    view->AddComponent<engine::RectMask2D>();
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::kUnrestricted);

    engine::GameObject* content_object = engine.CreateObject("content", view);
    content_object->SetActive(false);
    content = engine::RectTransform::Of(*content_object);
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.0f, 1.0f});
    content->SetSizeDelta({});
    content->SetAnchoredPosition({});
    scroll->SetContent(content);
    grid = content_object->AddComponent<UICustomGridLayoutGroup>();
    grid->cellTemplate = "grid_cell";
    grid->padding = {5, 5, 0, 20};
    grid->SetCellSize({200.0f, 100.0f});
    grid->SetCellSpacing({10.0f, 10.0f});
    grid->onVisibleListItem.Set(canvas, [this](ListItemContent& cell, std::function<void()> done) {
      cell.GetComponent<engine::Text>()->SetText("item " + std::to_string(cell.index()));
      if (later) {
        pending.emplace(cell.index(), std::move(done));
      } else {
        done();
      }
    });
    content_object->SetActive(true);
  }
  ~GridListTest() override { engine::TemplateRegistry::Unregister("grid_cell"); }

  // Starts the list with that many items; the cells are there after the third frame.
  void StartWith(int count) {
    grid->SetListItemCount(count);
    StepFrames(3);
  }
  // Moves the view so that its top lies `y` below the content's top.
  void ScrollTo(float y) {
    content->SetAnchoredPosition({0.0f, y});
    grid->OnMoveScrollEvent({});
  }
  std::vector<int> Visible() const {
    std::vector<int> out;
    for (const auto& [index, cell] : grid->showObjectDic()) out.push_back(index);
    return out;
  }
  ListItemContent* Cell(int index) const {
    const auto it = grid->showObjectDic().find(index);
    return it == grid->showObjectDic().end() ? nullptr : it->second.Get();
  }
  // Every shown cell is live under the content, in its place, and shows its own item.
  void ExpectCellsShowTheirItems() const {
    for (const auto& [index, weak] : grid->showObjectDic()) {
      ListItemContent* cell = weak.Get();
      ASSERT_NE(cell, nullptr) << index;
      EXPECT_EQ(cell->index(), index);
      EXPECT_FALSE(cell->isHide());
      EXPECT_TRUE(cell->Owner().ActiveInHierarchy());
      EXPECT_EQ(cell->Owner().Parent(), &content->Owner());
      EXPECT_EQ(cell->Owner().Name(), std::to_string(index));
      EXPECT_EQ(cell->GetComponent<engine::Text>()->GetText(), "item " + std::to_string(index));
      const engine::Vec3 p = cell->GetTransform().LocalPosition();
      EXPECT_EQ(p.x, 5.0f + 210.0f * static_cast<float>(index % 3)) << index;
      EXPECT_EQ(p.y, -110.0f * static_cast<float>(index / 3)) << index;
    }
    EXPECT_EQ(content->Owner().ChildCount(), grid->showObjectDic().size());
  }

  engine::GameObject* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  UICustomGridLayoutGroup* grid = nullptr;
  int made = 0;
  bool later = false;
  std::multimap<int, std::function<void()>> pending;
};

TEST_F(GridListTest, LaysOutTwoFramesAfterItStartsAndSizesTheContentByRows) {
  grid->SetListItemCount(10);
  // Cells per row are not known yet: a provisional size of one cell a row.
  EXPECT_EQ(content->SizeDelta().y, 10.0f * 110.0f + 20.0f);
  engine.Step(kFrame);
  EXPECT_FALSE(grid->isInit());
  engine.Step(kFrame);
  EXPECT_TRUE(grid->isInit());
  EXPECT_EQ(grid->lineCount(), 3);
  EXPECT_EQ(content->SizeDelta(), (Vec2{5.0f, 4.0f * 110.0f + 20.0f})) << "10 items in 4 rows";
  engine.Step(kFrame);
  EXPECT_THAT(Visible(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
  ExpectCellsShowTheirItems();
  ASSERT_NE(grid->recycleBoxObject(), nullptr);
  EXPECT_EQ(grid->recycleBoxObject()->Parent(), view);
  EXPECT_EQ(grid->recycleBoxObject()->Name(), "RecycleContent");

  // Once laid out, a new count takes effect at once; cells beyond it go.
  grid->SetListItemCount(4);
  EXPECT_THAT(Visible(), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(content->SizeDelta().y, 2.0f * 110.0f + 20.0f);
  grid->SetListItemCount(-5);
  EXPECT_THAT(Visible(), IsEmpty());
  EXPECT_EQ(grid->listItemCount(), 0);
  EXPECT_EQ(content->SizeDelta().y, 20.0f);
  grid->SetListItemCount(12);
  EXPECT_THAT(Visible(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_EQ(made, 9) << "the pool served the rest";
  ExpectCellsShowTheirItems();
}

TEST_F(GridListTest, CellsPerRowFollowTheViewportsWidthUnlessSet) {
  std::vector<UICustomGridLayoutGroup*> lists;
  for (const float width : {700.0f, 420.0f, 150.0f}) {
    engine::GameObject* viewport = MakeUi("viewport", nullptr, {width, 300.0f});
    engine::GameObject* inner = engine.CreateObject("content", viewport);
    engine::RectTransform::Of(*inner);
    auto* list = inner->AddComponent<UICustomGridLayoutGroup>();
    list->SetCellSize({200.0f, 100.0f});
    list->SetCellSpacing({10.0f, 10.0f});
    lists.push_back(list);
  }
  lists.back()->SetLineCount(-3);
  EXPECT_EQ(lists.back()->lineCount(), 1);
  lists[1]->SetLineCount(5);
  StepFrames(2);
  EXPECT_EQ(lists[0]->lineCount(), 3);
  EXPECT_EQ(lists[1]->lineCount(), 5);
  EXPECT_EQ(lists[2]->lineCount(), 1) << "narrower than a cell";
}

TEST_F(GridListTest, EmptyListMakesNoCells) {
  StartWith(0);
  ScrollTo(500.0f);
  EXPECT_THAT(Visible(), IsEmpty());
  EXPECT_EQ(made, 0);
  EXPECT_EQ(content->Owner().ChildCount(), 0u);
}

TEST_F(GridListTest, ScrollingReusesHiddenCellsAndEachShowsItsOwnItem) {
  StartWith(1000);
  finger.Press(Screen({}));
  engine.Step(kFrame);
  finger.MoveTo(Screen({0.0f, 10.0f}));  // the drag begins here
  engine.Step(kFrame);
  finger.MoveTo(Screen({0.0f, 130.0f}));
  engine.Step(kFrame);
  finger.Release();
  engine.Step(kFrame);
  // The top row went into the pool and came back as the new bottom row.
  EXPECT_EQ(content->AnchoredPosition().y, 120.0f);
  EXPECT_THAT(Visible(), ElementsAre(3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_EQ(made, 9);
  ExpectCellsShowTheirItems();

  for (const float position : {0.5f, 0.123f, 0.0f, 1.0f}) {
    scroll->SetVerticalNormalizedPosition(position);
    engine.Step(kFrame);
    ExpectCellsShowTheirItems();
    EXPECT_LE(grid->showObjectDic().size(), 12u) << "at most four rows are in view";
  }
  EXPECT_LE(made, 12);
  scroll->SetVerticalNormalizedPosition(0.0f);
  engine.Step(kFrame);
  EXPECT_EQ(Visible().back(), 999) << "the last row holds one cell";

  // Filled anew, every cell in view.
  const std::size_t shown = grid->showObjectDic().size();
  int fills = 0;
  grid->onVisibleListItem.Set(canvas, [&](ListItemContent&, std::function<void()> done) {
    ++fills;
    done();
  });
  grid->UpdateListAll();
  EXPECT_EQ(static_cast<std::size_t>(fills), shown);
}

TEST_F(GridListTest, CellsStillLoadingAreNotReusedAndLateCompletionsDoNoHarm) {
  later = true;
  StartWith(1000);
  for (int index = 1; index < 9; ++index) pending.find(index)->second();
  ListItemContent* loading = Cell(0);
  ListItemContent* first_loaded = Cell(1);
  const auto first_fill = pending.find(1);
  const std::function<void()> stale = first_fill->second;
  pending.erase(first_fill);

  ScrollTo(120.0f);
  EXPECT_THAT(Visible(), ElementsAre(3, 4, 5, 6, 7, 8, 9, 10, 11));
  EXPECT_EQ(made, 10) << "cells 1 and 2 were reused, cell 0 still loads";
  EXPECT_EQ(Cell(9), first_loaded);
  EXPECT_TRUE(loading->isHide());
  EXPECT_EQ(loading->state(), State::Loading);
  // A pass of the trimmer leaves it too.
  grid->SetBufferLength(0);
  grid->OnCleaning(0.1f);
  EXPECT_EQ(grid->hideObjects().size(), 1u);

  // The first fill's completion is not the new fill's.
  stale();
  EXPECT_EQ(first_loaded->state(), State::Loading);
  pending.find(0)->second();
  EXPECT_EQ(loading->state(), State::Ready);
  ScrollTo(240.0f);
  EXPECT_EQ(Cell(12), loading) << "reused first, once loaded";

  // A new layout throws every cell away; completions that come after reach nothing.
  content->SetAnchoredPosition({});
  grid->ReSizeScrollArea(5);
  for (auto& [index, done] : pending) done();
  StepFrames(3);
  EXPECT_THAT(Visible(), ElementsAre(0, 1, 2, 3, 4));
  EXPECT_TRUE(grid->hideObjects().empty());
  EXPECT_EQ(content->Owner().ChildCount(), 5u);
}

TEST_F(GridListTest, FirstRowShowsWhenPulledPastTheTopOrBelowATopMargin) {
  grid->padding.top = 80;
  StartWith(1000);
  ScrollTo(-200.0f);  // pulled down past the top
  EXPECT_THAT(Visible(), ElementsAre(0, 1, 2));
  ScrollTo(1000.0f);
  ScrollTo(150.0f);  // the first row, 80 down, still shows its lower part
  EXPECT_THAT(Visible(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
}

TEST_F(GridListTest, TrimmerKeepsABufferRowOfTheEarliestHiddenWithinItsBudget) {
  StartWith(1000);
  ScrollTo(120.0f);
  grid->SetListItemCount(2);  // nine cells in the pool now, earliest first
  ASSERT_EQ(grid->hideObjects().size(), 9u);
  std::vector<ListItemContent*> pool;
  for (const auto& cell : grid->hideObjects()) pool.push_back(cell.Get());

  // A budget of 1/600 s, read off a clock that moves 1 ms a look: one cell goes.
  double now = 0.0;
  grid->SetCleaningClock([&] { return now += 0.001; });
  grid->OnCleaning(0.1f);
  ASSERT_EQ(grid->hideObjects().size(), 8u);
  EXPECT_FALSE(pool.back()->IsAlive()) << "the most recently hidden goes first";

  // The second's tick, with time to spare: down to one row.
  grid->SetCleaningClock([] { return 0.0; });
  StepSeconds(1.0);
  ASSERT_EQ(grid->hideObjects().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grid->hideObjects()[i].Get(), pool[i]);
  EXPECT_EQ(grid->recycleBoxObject()->ChildCount(), 3u);
}

}  // namespace
}  // namespace dobon::ui
