/*
 * Turns queued input into pointer, scroll and text calls on game objects. The queue methods only
 * record; Process lays out the canvases, takes the queue as one batch and dispatches it entry by
 * entry, pointer input by raycast and text to the selected object. From Down to Up a pressed
 * pointer has one shared event record in `held_`, which carries its press target, drag target and
 * click state from call to call. Handlers may switch the system off and so empty `held_`, which is
 * why the code looks a pointer up again after calling them.
 */
#include "engine/event_system.h"

#include <algorithm>
#include <exception>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/pointer_handlers.h"
#include "engine/rect_mask_2d.h"
#include "engine/rect_transform.h"

namespace dobon::engine {
namespace {

struct Hit {
  GameObject* object;
  int sorting_order;
  int order;  // place in the hierarchy walk; later lies over earlier
};

// Passed by value down the walk, so what a canvas or group sets holds for its own subtree and does
// not leak to its siblings.
struct RaycastContext {
  bool in_canvas = false;
  bool blocks = true;
  int sorting_order = 0;
};

// Walks the hierarchy depth first. `hits` and `order` are shared by the whole walk, while
// `context` is a copy for this branch.
void CollectHits(GameObject& object, RaycastContext context, Vec2 point, std::vector<Hit>& hits,
                 int& order) {
  if (!object.ActiveInHierarchy()) return;
  for (Canvas* canvas : object.GetComponents<Canvas>()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    // A nested canvas keeps the outer order unless it overrides sorting. Inside a canvas of order
    // 5, one of order 10 still counts as 5 without the override and as 10 with it.
    if (!context.in_canvas || canvas->OverrideSorting()) {
      context.sorting_order = canvas->SortingOrder();
    }
    context.in_canvas = true;
  }
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->IsActiveAndEnabled()) continue;
    // A group set to block under a parent that does not block stays unblocking, unless it ignores
    // parent groups; then its own flag decides.
    context.blocks = group->BlocksRaycasts() && (group->IgnoreParentGroups() || context.blocks);
  }
  if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled()) {
    const auto* rect = object.GetComponent<RectTransform>();
    // Outside the mask the whole branch is skipped, the object itself and its children alike. A
    // mask without a rect clips nothing.
    if (rect && !rect->ContainsScreenPoint(point)) return;
  }
  // The number is taken whether or not the object is hit, and before the children get theirs, so a
  // child lies over its parent.
  const int here = order++;
  if (context.in_canvas && context.blocks) {
    for (Graphic* g : object.GetComponents<Graphic>()) {
      if (!g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
      const RectTransform* rect = g->GetRectTransform();
      if (rect && rect->ContainsScreenPoint(point)) {
        hits.push_back({&object, context.sorting_order, here});
        // One hit is enough: an object with several graphics is listed once.
        break;
      }
    }
  }
  for (GameObject* child : object.Children()) CollectHits(*child, context, point, hits, order);
}

}  // namespace

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 position) const {
  std::vector<Hit> hits;
  int order = 0;
  // Each root starts with a fresh context, but the order runs on, so later roots lie over earlier
  // ones of the same sorting order.
  for (GameObject* root : engine_.RootObjects()) CollectHits(*root, {}, position, hits, order);
  // Topmost first. Hits with (sorting order, place) of (0, 3), (1, 2) and (0, 7) come out as (1,
  // 2), (0, 7), (0, 3).
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.sorting_order != b.sorting_order) return a.sorting_order > b.sorting_order;
    return a.order > b.order;
  });
  std::vector<GameObject*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.object);
  return out;
}

GameObject* EventSystem::Raycast(Vec2 position) const {
  const std::vector<GameObject*> all = RaycastAll(position);
  return all.empty() ? nullptr : all.front();
}

// ---- the queue ----

void EventSystem::QueuePointerDown(int pointer_id, Vec2 position) {
  // While the system is off, input is dropped here and not kept for later; the other queue methods
  // do the same.
  if (enabled_) queue_.push_back({Kind::kDown, pointer_id, position, {}, {}});
}

void EventSystem::QueuePointerMove(int pointer_id, Vec2 position) {
  if (enabled_) queue_.push_back({Kind::kMove, pointer_id, position, {}, {}});
}

void EventSystem::QueuePointerUp(int pointer_id, Vec2 position) {
  if (enabled_) queue_.push_back({Kind::kUp, pointer_id, position, {}, {}});
}

void EventSystem::QueueScroll(Vec2 position, Vec2 delta) {
  if (enabled_) queue_.push_back({Kind::kScroll, -1, position, {}, delta});
}

void EventSystem::QueueText(std::string text) {
  if (enabled_) queue_.push_back({Kind::kText, 0, {}, std::move(text), {}});
}

void EventSystem::QueueBackspace() {
  if (enabled_) queue_.push_back({Kind::kBackspace, 0, {}, {}, {}});
}

void EventSystem::QueueSubmit() {
  if (enabled_) queue_.push_back({Kind::kSubmit, 0, {}, {}, {}});
}

void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) return;
  queue_.clear();
  if (primary_.held) {
    primary_.held = false;
    // The primary pointer counts as let go in this frame, so code that asks for it does not see a
    // press without an end.
    primary_.up_frame = Frame();
  }
  // The pointers are moved out before handlers run, so that a handler finds none held. Release
  // gets false: the press and the drag are ended, but no click is sent.
  std::map<int, Pointer> held = std::move(held_);
  held_.clear();
  for (auto& [id, pointer] : held) Release(pointer, false);
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.Get();
  if (old == object) return;
  // Stored before the handlers run, so OnDeselect already sees the new selection and may replace
  // it. Passing null just clears it.
  selected_ = object;
  if (old) Execute<SelectHandler>(old, [](SelectHandler& h) { h.OnDeselect(); });
  // The deselected object may have chosen another selection meanwhile.
  if (object && selected_.Get() == object) {
    Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
  }
}

// Calls `fn` on the handlers of this one object and returns whether there were any. A handler that
// throws is reported, still counts, and does not keep the others from their turn.
template <class Handler, class Fn>
bool EventSystem::Execute(GameObject* target, Fn&& fn) {
  if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) return false;
  bool any = false;
  for (Component* c : target->GetComponents<Component>()) {
    auto* handler = dynamic_cast<Handler*>(c);
    // Checked anew for each component, because a handler called before it may have destroyed or
    // disabled it.
    if (!handler || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
    any = true;
    try {
      fn(*handler);
    } catch (const std::exception& e) {
      engine_.ReportError(std::string("UI event handler failed: ") + e.what());
    } catch (...) {
      engine_.ReportError("UI event handler failed");
    }
  }
  return any;
}

// ---- dispatch ----

void EventSystem::Process() {
  if (!enabled_) {
    queue_.clear();
    return;
  }
  // Done before dispatch because the raycasts test against the rects that layout sets.
  Canvas::LayOutRootCanvases(engine_);
  // Input queued by the handlers themselves waits for the next frame.
  std::vector<Queued> batch = std::move(queue_);
  queue_.clear();
  for (Queued& q : batch) {
    // A handler may have switched the system off; the rest of the batch is then dropped.
    if (!enabled_) return;
    // Comes before the dispatch, so a handler that asks whether the primary pointer went down gets
    // the answer for this very input.
    Track(q);
    switch (q.kind) {
      case Kind::kDown:
        Down(q.pointer_id, q.position);
        break;
      case Kind::kMove:
        Move(q.pointer_id, q.position);
        break;
      case Kind::kUp:
        Up(q.pointer_id, q.position);
        break;
      case Kind::kScroll: {
        PointerEventData wheel;
        wheel.pointerId = q.pointer_id;
        wheel.position = wheel.pressPosition = q.position;
        wheel.pointerCurrentRaycast = Raycast(q.position);
        Execute<ScrollHandler>(FindHandler<ScrollHandler>(wheel.pointerCurrentRaycast.Get()),
                               [&](ScrollHandler& h) { h.OnScroll(wheel, q.delta); });
        break;
      }
      case Kind::kText:
        // Text goes to the selected object, wherever the pointer is. With nothing selected,
        // Execute returns without a call.
        Execute<TextInputHandler>(Selected(), [&](TextInputHandler& h) { h.OnTextInput(q.text); });
        break;
      case Kind::kBackspace:
        Execute<TextInputHandler>(Selected(), [](TextInputHandler& h) { h.OnBackspace(); });
        break;
      case Kind::kSubmit:
        Execute<TextInputHandler>(Selected(), [](TextInputHandler& h) { h.OnSubmit(); });
        break;
    }
  }
}

bool EventSystem::PrimaryPointerWentDown() const {
  // Zero stands for no press so far. Without the first test this would be true before the first
  // frame, when the frame count is zero too.
  return primary_.down_frame != 0 && primary_.down_frame == Frame();
}

bool EventSystem::PrimaryPointerWentUp() const {
  return primary_.up_frame != 0 && primary_.up_frame == Frame();
}

std::uint64_t EventSystem::Frame() const {
  return engine_.GetClock().FrameCount();
}

void EventSystem::Track(const Queued& input) {
  if (input.pointer_id != kPrimaryPointerId) return;
  switch (input.kind) {
    case Kind::kDown:
      primary_.held = true;
      primary_.down_frame = Frame();
      break;
    case Kind::kUp:
      primary_.held = false;
      primary_.up_frame = Frame();
      break;
    case Kind::kMove:
      break;
    default:
      return;  // text input
  }
  // Reached by down, move and up only. Text entries are queued with an empty position, which must
  // not overwrite the pointer's last one.
  primary_.position = input.position;
}

void EventSystem::Down(int pointer_id, Vec2 position) {
  // A second down of a held pointer is ignored, and so is another pointer when multi-touch is off.
  // Its later moves and up find no record and do nothing.
  if (held_.contains(pointer_id) || (!multi_touch_ && !held_.empty())) return;
  auto pointer = std::make_shared<PointerEventData>();
  PointerEventData& p = *pointer;
  p.pointerId = pointer_id;
  p.position = p.pressPosition = position;
  GameObject* hit = Raycast(position);
  p.pointerPressRaycast = p.pointerCurrentRaycast = hit;
  p.eligibleForClick = true;
  // Stored before the first handler call, so that switching the system off from a handler finds
  // this pointer and releases it.
  held_[pointer_id] = pointer;

  // A press moves the selection, and one that finds no select handler clears it.
  SetSelected(FindHandler<SelectHandler>(hit));
  GameObject* pressed = FindHandler<PointerDownHandler>(hit);
  Execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(p); });
  const auto still = held_.find(pointer_id);
  if (still == held_.end() || still->second != pointer) return;  // input was turned off
  // An object that handles clicks but not presses still becomes the press target, or Release would
  // have nothing to click.
  if (!pressed) pressed = FindHandler<PointerClickHandler>(hit);
  p.pointerPress = pressed;
  p.rawPointerPress = hit;
  GameObject* drag = FindHandler<DragHandler>(hit);
  p.pointerDrag = drag;
  Execute<InitializePotentialDragHandler>(
      drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(int pointer_id, Vec2 position) {
  auto it = held_.find(pointer_id);
  if (it == held_.end()) return;
  // A copy of the shared pointer keeps the record alive if a handler empties `held_` during this
  // call.
  Pointer pointer = it->second;
  PointerEventData& p = *pointer;
  p.delta = position - p.position;
  if (p.delta == Vec2{}) return;
  p.position = position;
  p.pointerCurrentRaycast = Raycast(position);
  GameObject* drag = p.pointerDrag.Get();
  if (!drag) return;
  // The distance is measured from the press, not from the last move. With a threshold of 10, a
  // press at x = 0 moved to 6 and then to 12 starts the drag at 12, though neither move was 10
  // long.
  if (!p.dragging &&
      (!p.useDragThreshold || (position - p.pressPosition).Length() >= drag_threshold_)) {
    Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
    p.dragging = true;
    GameObject* pressed = p.pointerPress.Get();
    if (pressed != drag) {
      // Another object takes the drag: the press ends without a click.
      p.eligibleForClick = false;
      // Cleared before OnPointerUp is sent, so that Release finds no press target later and does
      // not send a second one.
      p.pointerPress.Reset();
      p.rawPointerPress.Reset();
      Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    }
  }
  // Let go of when a handler turned the event system off.
  const auto now = held_.find(pointer_id);
  if (p.dragging && now != held_.end() && now->second == pointer) {
    Execute<DragHandler>(p.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(p); });
  }
}

void EventSystem::Up(int pointer_id, Vec2 position) {
  auto it = held_.find(pointer_id);
  if (it == held_.end()) return;
  if (it->second->position != position) {
    Move(pointer_id, position);  // the last stretch, as a move
    // Move may have run handlers that emptied `held_`, so the old iterator can no longer be used.
    it = held_.find(pointer_id);
    if (it == held_.end()) return;
  }
  Pointer pointer = it->second;
  // Removed before the handlers run: from here on the pointer is no longer held, and a handler
  // that switches the system off does not release it twice.
  held_.erase(it);
  pointer->delta = {};
  pointer->pointerCurrentRaycast = Raycast(position);
  Release(pointer, true);
}

void EventSystem::Release(const Pointer& pointer, bool click) {
  PointerEventData& p = *pointer;
  GameObject* pressed = p.pointerPress.Get();
  Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
  // A click needs the handler under the release point to be the pressed object. Pressing A and
  // letting go over B sends A its up and no click.
  if (click && pressed && p.eligibleForClick &&
      FindHandler<PointerClickHandler>(p.pointerCurrentRaycast.Get()) == pressed) {
    Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(p); });
  }
  if (p.dragging) {
    Execute<EndDragHandler>(p.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(p); });
  }
  // The record is shared and may outlast this call, as in Move, so its state is cleared to keep a
  // later step from acting on old targets.
  p.dragging = false;
  p.eligibleForClick = false;
  p.pointerPress.Reset();
  p.rawPointerPress.Reset();
  p.pointerDrag.Reset();
}

}  // namespace dobon::engine
