/*
 * Lays a long list out as a grid with cells only for the rows in view. Start-up is a coroutine;
 * after it, scroll events and count changes meet in OnMoveScrollEvent, which hides cells that left
 * the view and then fills indexes that entered it. Cells move between the map of shown ones and
 * the pool of hidden ones, which a timed coroutine trims. Owner callbacks run in the middle of
 * these passes, so cells are held weakly.
 */
#include "ui/ui_custom_grid_layout_group.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"

namespace dobon::ui {
namespace {

constexpr float kCleaningInterval = 1.0f;
constexpr float kCleaningCpu = 0.1f;

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---- settings and layout

void UICustomGridLayoutGroup::SetListItemCount(int count) {
  _listItemCount = std::max(count, 0);
  // Cells beyond the new count would go on showing data that is no longer there.
  HideShown([this](int index, const ListItemContent&) { return index >= _listItemCount; });
  CalcScrollArea();
}

void UICustomGridLayoutGroup::ReSizeScrollArea(int count) {
  _listItemCount = std::max(count, 0);
  // Cleared even if StartInitialize then returns early on a disabled list: OnEnable reads this
  // flag to decide whether a layout is still owed.
  _isInit = false;
  StartInitialize();
}

engine::RectTransform* UICustomGridLayoutGroup::OwnRect() {
  if (!rect_) rect_ = GetComponent<engine::RectTransform>();
  return rect_.Get();
}

engine::RectTransform* UICustomGridLayoutGroup::Viewport() {
  const engine::RectTransform* own = OwnRect();
  return own ? own->ParentRect() : nullptr;
}

// Y runs negative downwards. With 3 cells a row, steps of 210 by 110, a left margin of 5 and no
// top margin, index 7 is column 1, row 2, at (215, -220).
engine::Vec2 UICustomGridLayoutGroup::CellPosition(int index) const {
  const int n = CellsPerRow();
  const engine::Vec2 step = _cellSize + _cellSpacing;
  return {step.x * static_cast<float>(index % n) + static_cast<float>(padding.left),
          -(step.y * static_cast<float>(index / n)) - static_cast<float>(padding.top)};
}

void UICustomGridLayoutGroup::UpdateContentSize() {
  engine::RectTransform* own = OwnRect();
  if (!own) return;
  // Before the cells per row are known this is a provisional size of one cell per row.
  const int n = CellsPerRow();
  // Rounds up without adding to the count first, which could overflow near int's maximum: 10 cells
  // at 3 a row give 3 + 1 = 4 rows.
  const int rows = _listItemCount / n + (_listItemCount % n > 0 ? 1 : 0);
  own->SetSizeDelta({static_cast<float>(padding.right),
                     RowHeight() * static_cast<float>(rows) + static_cast<float>(padding.bottom)});
}

void UICustomGridLayoutGroup::CalcScrollArea() {
  UpdateContentSize();
  OnMoveScrollEvent({});
}

// ---- start-up

void UICustomGridLayoutGroup::Start() {
  started_ = true;
  _showObjectDic.clear();
  StartInitialize();
}

void UICustomGridLayoutGroup::OnEnable() {
  StartCleaning();
  // A layout cut short by a deactivation starts over.
  if (started_ && !_isInit && !IsRunning(initializer_)) StartInitialize();
}

void UICustomGridLayoutGroup::StartInitialize() {
  if (!started_ || !IsActiveAndEnabled()) return;  // Start or OnEnable will do it
  StopCoroutine(initializer_);
  initializer_ = StartCoroutine(Initialize());
}

engine::GameObject* UICustomGridLayoutGroup::RecycleBox() {
  if (engine::GameObject* box = _recycleBoxObject.Get()) return box;
  engine::GameObject* box = GetEngine().CreateObject("RecycleContent", Owner().Parent());
  _recycleBoxObject = box;
  return box;
}

engine::Routine UICustomGridLayoutGroup::Initialize() {
  _isInit = false;
  engine::GameObject* box = RecycleBox();
  if (auto* scroll = Owner().GetComponentInParent<engine::ScrollRect>()) {
    // A repeated layout would otherwise leave the earlier listener attached and run the handler
    // twice per scroll.
    if (engine::ScrollRect* old = scroll_.Get())
      old->onValueChanged.RemoveListener(scroll_listener_);
    scroll_ = scroll;
    scroll_listener_ =
        scroll->onValueChanged.AddListener(this, [this](engine::Vec2 p) { OnMoveScrollEvent(p); });
  }
  _showObjectDic.clear();
  _hideObjects.clear();
  for (engine::GameObject* child : Owner().Children()) engine::Destroy(child);
  if (box) {
    for (engine::GameObject* child : box->Children()) engine::Destroy(child);
  }

  co_await engine::NextFrame();
  // The measured number is stored in _lineCount, so later layouts keep it even if the viewport's
  // width changes. A width of 640 with a step of 210 gives 3; a width of 150 gives 0, raised to 1.
  if (_lineCount <= 0) {
    const engine::RectTransform* viewport = Viewport();
    const float width = viewport ? viewport->GetRect().width : 0.0f;
    const float step = _cellSize.x + _cellSpacing.x;
    const float fit = step > 0.0f ? std::trunc(width / step) : 1.0f;
    // Within int's range whatever the sizes.
    SetLineCount(fit >= 1.0f && fit < 1e6f ? static_cast<int>(fit) : 1);
  }
  UpdateContentSize();
  _isInit = true;

  co_await engine::NextFrame();
  CalcScrollArea();
}

// ---- showing and hiding

void UICustomGridLayoutGroup::OnMoveScrollEvent(engine::Vec2) {
  if (!_isInit || _listItemCount == 0) return;
  const engine::RectTransform* own = OwnRect();
  const engine::RectTransform* viewport = Viewport();
  const float row = RowHeight();
  // Cells without height cannot be laid out.
  if (!own || !viewport || !(row > 0.0f)) return;

  // The view in the content's coordinates (the content's origin is its top-left corner).
  const engine::Rect view_rect = viewport->GetRect();
  // With the viewport's top at 0, its height 300 and the content moved up by 120, the view spans
  // -120 to -420. For rows of 110, row 0 is hidden since -120 < 0 - 110, while row 3 at -330 still
  // shows.
  const float view_top = view_rect.Max().y - own->GetTransform().LocalPosition().y;
  const float view_bottom = view_top - view_rect.height;
  if (!std::isfinite(view_top) || !std::isfinite(view_bottom)) return;

  // Hiding comes first so that loaded cells leaving the view can be reused for those entering it
  // in the same pass.
  HideShown([&](int, const ListItemContent& cell) {
    const float top = cell.GetTransform().LocalPosition().y;
    return top < view_bottom || view_top < top - row;
  });

  // The first row that may show: the one at the view's top, margin included; none above the
  // first row while the content is pulled down past its top.
  const float below_top = std::max(0.0f, -view_top - static_cast<float>(padding.top));
  const float first_row = std::trunc(below_top / row);
  // Compared as floats before the cast, so a far scroll position cannot exceed the integer's
  // range; the product is then taken in long long.
  if (!(first_row < static_cast<float>(_listItemCount))) return;
  const long long first = static_cast<long long>(first_row) * CellsPerRow();
  for (long long i = first; i < _listItemCount; ++i) {
    // The owner's fill may change the list or end it.
    if (!IsAlive() || !_isInit) return;
    const int index = static_cast<int>(i);
    if (CellPosition(index).y < view_bottom) break;
    if (!_showObjectDic.contains(index)) RecycleListItem(index);
  }
}

void UICustomGridLayoutGroup::UpdateListAll() {
  HideShown([](int, const ListItemContent&) { return true; });
  OnMoveScrollEvent({});
}

void UICustomGridLayoutGroup::HideShown(
    const std::function<bool(int index, const ListItemContent& cell)>& which) {
  // Destroyed cells are swept out first, as the loop below dereferences each entry unchecked.
  std::erase_if(_showObjectDic, [](const auto& entry) { return !entry.second; });
  // Cells are gathered before hiding because HideListItem erases from the map being walked.
  std::vector<ListItemContent*> chosen;
  for (const auto& [index, cell] : _showObjectDic) {
    if (which(index, *cell.Get())) chosen.push_back(cell.Get());
  }
  // The owner's handler may destroy cells on the way.
  for (ListItemContent* cell : chosen) {
    if (cell->IsAlive()) HideListItem(*cell);
  }
}

void UICustomGridLayoutGroup::HideListItem(ListItemContent& cell) {
  const auto shown = _showObjectDic.find(cell.index());
  // Erased only if the entry is this very cell; the index may meanwhile belong to another.
  if (shown != _showObjectDic.end() && shown->second.Get() == &cell) _showObjectDic.erase(shown);
  _hideObjects.emplace_back(&cell);
  engine::GameObject& object = cell.Owner();
  object.SetActive(false);
  object.SetParent(RecycleBox());
  object.GetTransform().SetLocalPosition({});
  cell.SetIsHide(true);
  // Runs last, once map, pool and parent are settled, since the handler may destroy the cell.
  onHideListItem.Invoke(cell);
}

// Returns the cell for an index, reusing the earliest hidden Ready one before copying the
// template. Null means the index is out of range, no usable copy could be made, or the cell was
// destroyed while being woken or filled.
ListItemContent* UICustomGridLayoutGroup::RecycleListItem(int index) {
  if (index < 0 || index >= _listItemCount) return nullptr;
  if (const auto shown = _showObjectDic.find(index); shown != _showObjectDic.end()) {
    if (ListItemContent* cell = shown->second.Get()) return cell;
  }

  std::erase_if(_hideObjects, [](const auto& cell) { return !cell; });
  ListItemContent* cell = nullptr;
  const auto ready = std::find_if(_hideObjects.begin(), _hideObjects.end(), [](const auto& c) {
    return c.Get()->state() == ListItemContent::eState::Ready;
  });
  if (ready != _hideObjects.end()) {
    cell = ready->Get();
    _hideObjects.erase(ready);
    cell->Owner().SetParent(&Owner());
    cell->Owner().SetActive(true);
  } else {
    engine::GameObject* object = engine::TemplateRegistry::Instantiate(cellTemplate, &Owner());
    engine::RectTransform* rect = object ? engine::RectTransform::Of(*object) : nullptr;
    if (!rect) return nullptr;
    // Puts the cell's origin at its top-left corner, the point CellPosition computes.
    rect->SetPivot({0.0f, 1.0f});
    cell = object->GetComponent<ListItemContent>();
    if (!cell) cell = object->AddComponent<ListItemContent>();
    if (!cell) return nullptr;
  }
  if (!cell->IsAlive()) return nullptr;  // its waking ended it

  // Entered before the fill handler runs, so a scroll pass started from inside it finds the index
  // taken.
  _showObjectDic[index] = cell;
  cell->Owner().SetName(std::to_string(index));
  cell->SetIndex(index);
  cell->SetIsHide(false);
  cell->SetState(ListItemContent::eState::Loading);
  // Marks this fill. If a cell filled for index 1 is reused for index 9, the number has moved on,
  // so the completion action of the first fill no longer matches and does nothing.
  const std::uint64_t load = ++cell->load_;
  const engine::Vec2 position = CellPosition(index);
  engine::Transform& t = cell->GetTransform();
  t.SetLocalPosition({position.x, position.y, 0.0f});
  t.SetLocalScale(engine::Vec3::One());
  if (engine::RectTransform* rect = cell->rectTransform()) rect->SetSizeDelta(_cellSize);

  if (!onVisibleListItem.IsSet()) {
    cell->SetState(ListItemContent::eState::LoadCompleted);
    return cell;
  }
  engine::WeakRef<ListItemContent> weak = cell;
  onVisibleListItem.Invoke(*cell, [weak, load] {
    // Nothing for a cell that is gone or already filled again for another index.
    ListItemContent* c = weak.Get();
    if (c && c->load_ == load) c->SetState(ListItemContent::eState::LoadCompleted);
  });
  return weak.Get();
}

// ---- the pool trimmer

void UICustomGridLayoutGroup::StartCleaning() {
  StopCleaning();
  trimmer_ = StartCoroutine(ClockSignal(kCleaningInterval, [this] { OnCleaning(kCleaningCpu); }));
}

void UICustomGridLayoutGroup::StopCleaning() {
  StopCoroutine(trimmer_);
  trimmer_ = {};
}

engine::Routine UICustomGridLayoutGroup::ClockSignal(float interval,
                                                     std::function<void()> callback) {
  for (;;) {
    co_await engine::WaitForSeconds(interval);
    if (callback) callback();
  }
}

void UICustomGridLayoutGroup::OnCleaning(float useCpu) {
  std::erase_if(_hideObjects, [](const auto& cell) { return !cell; });
  // Loading cells count towards the pool's size but are passed over below, so more than this may
  // remain.
  const std::size_t keep = static_cast<std::size_t>(std::max(_bufferLength, 0)) *
                           static_cast<std::size_t>(CellsPerRow());
  if (_hideObjects.size() <= keep) return;
  const std::function<double()>& clock = cleaning_clock_ ? cleaning_clock_ : MonotonicSeconds;
  // For 0.1 this allows 1/600 s, about 1.67 ms. The clock is read before each cell, so a destroy
  // already begun may run past the end.
  const double end = clock() + useCpu / 60.0;
  // Walking backwards keeps the indexes still to visit valid after an erase and spares the
  // earliest hidden cells, which RecycleListItem takes first.
  for (std::size_t i = _hideObjects.size(); i-- > 0;) {
    if (_hideObjects.size() <= keep || clock() >= end) break;
    ListItemContent* cell = _hideObjects[i].Get();
    if (cell->state() != ListItemContent::eState::Ready) continue;  // still loading
    _hideObjects.erase(_hideObjects.begin() + static_cast<std::ptrdiff_t>(i));
    engine::Destroy(&cell->Owner());
  }
}

}  // namespace dobon::ui
