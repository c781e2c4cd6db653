#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/slot.h"
#include "engine/weak_ref.h"
#include "ui/list_item_content.h"

namespace dobon::engine {
class RectTransform;
class ScrollRect;
}  // namespace dobon::engine

namespace dobon::ui {

// Margins of a layout, in canvas units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The content of a vertical scroll view that lays a long list of equal cells out in a grid
// and keeps cells alive only for the rows in view. A cell that scrolls out goes into a pool
// under a hidden "RecycleContent" box beside the content; a cell that scrolls in takes the
// first pooled cell whose content has finished loading, or a new copy of cellTemplate. The
// owner fills each cell that comes into view through onVisibleListItem and runs the
// completion action it is handed once the cell's content has loaded, at once or later; until
// then the cell is never handed out again. Once a second the pool is trimmed back to
// bufferLength rows, within a small budget of time.
//
// Set up: the content is a child of the scroll view's viewport, anchored and pivoted at the
// viewport's top-left; cells are placed from the content's top-left corner downwards, cell i
// at column i mod n and row i div n. The list lays itself out two frames after it starts (the
// viewport's width is known by then); until then counts are only stored.
class UICustomGridLayoutGroup : public engine::Component {
 public:
  // Scene data.
  std::string cellTemplate;
  RectOffset padding;

  // Fills a cell that came into view (its index() is the data index) and is handed the
  // completion action; keep a WeakRef to the cell when filling it later. Without a handler a
  // cell counts as loaded at once.
  engine::Slot<ListItemContent&, std::function<void()>> onVisibleListItem;
  // Told about every cell that is hidden.
  engine::Slot<ListItemContent&> onHideListItem;

  int listItemCount() const { return _listItemCount; }
  // Stores the count (below 0 counts as 0), hides cells beyond it, sizes the content and
  // brings the cells in view.
  void SetListItemCount(int count);
  // Stores the count and lays the whole list out again: every cell is destroyed, also those
  // still loading (their completion actions then do nothing).
  void ReSizeScrollArea(int count);

  engine::Vec2 cellSize() const { return _cellSize; }
  void SetCellSize(engine::Vec2 size) { _cellSize = size; }
  engine::Vec2 cellSpacing() const { return _cellSpacing; }
  void SetCellSpacing(engine::Vec2 spacing) { _cellSpacing = spacing; }
  int bufferLength() const { return _bufferLength; }
  void SetBufferLength(int rows) { _bufferLength = rows; }
  // Cells per row; 0 or less in the scene data: as many as fit the viewport's width.
  int lineCount() const { return _lineCount; }
  void SetLineCount(int count) { _lineCount = count > 1 ? count : 1; }
  bool isInit() const { return _isInit; }

  // The cells now showing, by data index (owners walk it to refresh what the cells show).
  const std::map<int, engine::WeakRef<ListItemContent>>& showObjectDic() const {
    return _showObjectDic;
  }
  // The pool of hidden cells, in the order they were hidden.
  const std::vector<engine::WeakRef<ListItemContent>>& hideObjects() const { return _hideObjects; }
  engine::GameObject* recycleBoxObject() const { return _recycleBoxObject.Get(); }

  // The scroll view's value-changed handler: hides the cells out of view and brings those in.
  void OnMoveScrollEvent(engine::Vec2 position);
  // Hides every cell and brings those in view again, so that each is filled anew.
  void UpdateListAll();

  // The pool trimmer: every second (scaled time), OnCleaning(0.1). It runs while the list is
  // enabled; starting it stops a running one first.
  void StartCleaning();
  void StopCleaning();
  // One trimming pass: destroys Ready cells from the most recently hidden backwards until
  // bufferLength rows are left, within useCpu / 60 seconds of working time.
  void OnCleaning(float useCpu);
  // Forever: waits `interval` seconds, then runs the callback.
  engine::Routine ClockSignal(float interval, std::function<void()> callback);

  // The clock that measures the trimming budget, in seconds (tests); a monotonic clock of
  // the machine by default, since it measures work rather than game time.
  void SetCleaningClock(std::function<double()> clock) { cleaning_clock_ = std::move(clock); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { StopCleaning(); }

 private:
  engine::Routine Initialize();
  void StartInitialize();
  void CalcScrollArea();
  void UpdateContentSize();
  void HideListItem(ListItemContent& cell);
  // Hides the shown cells the predicate picks (and forgets those destroyed elsewhere).
  void HideShown(const std::function<bool(int index, const ListItemContent& cell)>& which);
  ListItemContent* RecycleListItem(int index);
  engine::GameObject* RecycleBox();
  engine::RectTransform* OwnRect();
  engine::RectTransform* Viewport();
  int CellsPerRow() const { return _lineCount > 1 ? _lineCount : 1; }
  float RowHeight() const { return _cellSize.y + _cellSpacing.y; }
  engine::Vec2 CellPosition(int index) const;

  engine::Vec2 _cellSize;
  engine::Vec2 _cellSpacing;
  int _listItemCount = 0;
  int _bufferLength = 1;
  std::map<int, engine::WeakRef<ListItemContent>> _showObjectDic;
  std::vector<engine::WeakRef<ListItemContent>> _hideObjects;
  engine::WeakRef<engine::GameObject> _recycleBoxObject;
  int _lineCount = 0;
  bool _isInit = false;
  engine::RoutineHandle trimmer_;
  engine::RoutineHandle initializer_;
  engine::WeakRef<engine::RectTransform> rect_;
  engine::ListenerId scroll_listener_;
  engine::WeakRef<engine::ScrollRect> scroll_;
  bool started_ = false;
  std::function<double()> cleaning_clock_;
};

}  // namespace dobon::ui
