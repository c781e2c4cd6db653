/*
 * Keeps a press and a drag as two separate states, each with its own pointer id. A press takes
 * pointerId_ and leaves it by release, by cancelling or by turning into a drag, which moves the id
 * to draggingId_. Update only watches the clock while a press is held. On release and on
 * cancelling, the state is cleared before the slots are raised, so a handler already finds the
 * press over.
 */
#include "ui/touch_input.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/pointer_event_data.h"
#include "engine/rect_transform.h"

namespace dobon::ui {

void TouchInput::Start() {
  pointerId_ = INVALID_POINTOR_ID;
  canvas_ = Owner().GetComponentInParent<engine::Canvas>();
  rect_ = GetComponent<engine::RectTransform>();
}

// isLongtap_ stops a second onLongtapStart during the same press.
void TouchInput::Update() {
  if (!isPointorDown_ || !enableLongTap || isLongtap_) return;
  const auto now = static_cast<float>(GetEngine().GetClock().UnscaledTime());
  if (now - timePointorDown_ >= timeLongtapThreshold) {
    isLongtap_ = true;
    onLongtapStart.Invoke(pointorPos_);
  }
}

void TouchInput::OnDisable() {
  // Pointer events do not reach an inactive object, so a press held now would never end and
  // would shut every later press out.
  isLongtap_ = false;
  // Does not touch isLongtap_, which is why it is cleared separately: left set, it would make the
  // next press end in onLongtapEnd instead of onTap.
  CancelDrag();
}

engine::Vec2 TouchInput::ToLocalPosition(engine::Vec2 screen) const {
  // Every canvas of the engine lies over the screen, where world positions are pixels: the
  // rectangle's local point under the pointer is the screen point taken into its space.
  if (!useUIposition || !canvas_) return screen;
  const engine::Vec3 local = GetTransform().InverseTransformPoint({screen.x, screen.y, 0.0f});
  return {local.x, local.y};
}

void TouchInput::OnPointerDown(engine::PointerEventData& event) {
  if (pointerId_ != INVALID_POINTOR_ID || event.pointerId == INVALID_POINTOR_ID) return;
  pointerId_ = event.pointerId;
  pointorPos_ = ToLocalPosition(event.position);
  isPointorDown_ = true;
  timePointorDown_ = static_cast<float>(GetEngine().GetClock().UnscaledTime());
  onTapStart.Invoke(pointorPos_);
}

void TouchInput::OnPointerUp(engine::PointerEventData& event) {
  if (!IsFollowed(event.pointerId)) return;
  pointorPos_ = ToLocalPosition(event.position);
  const bool long_tap = isLongtap_;
  const bool down = isPointorDown_;
  isLongtap_ = false;
  isPointorDown_ = false;
  pointerId_ = INVALID_POINTOR_ID;
  if (long_tap) {
    onLongtapEnd.Invoke(pointorPos_);
  } else if (down) {
    onTap.Invoke(pointorPos_);
  }
}

// pointorPos_ is set before CancelTap, so a running long tap ends at the point where the drag
// begins.
void TouchInput::OnBeginDrag(engine::PointerEventData& event) {
  if (!IsFollowed(event.pointerId)) return;
  draggingId_ = event.pointerId;
  pointorPos_ = LastDragPos_ = ToLocalPosition(event.position);
  CancelTap();
  onBeginDrag.Invoke(pointorPos_);
}

// The offset counts from pointorPos_, which stays as it is here, the delta from LastDragPos_,
// which moves along. A drag begun at y 10 with events at 40 and 41 gives offsets 30 and 31 but
// deltas 30 and 1; with a distance of 30 only the second is a flick.
void TouchInput::OnDrag(engine::PointerEventData& event) {
  if (!IsDragged(event.pointerId)) return;
  const engine::Vec2 position = ToLocalPosition(event.position);
  const engine::Vec2 offset = position - pointorPos_;
  const engine::Vec2 delta = position - LastDragPos_;
  LastDragPos_ = position;
  onDraging.Invoke(offset);
  onDragingDelta.Invoke(delta);
  if (!enableFlickDetector) return;
  if (offset.y > MinFlickDistance) {
    CancelTap();
    onFlickUp.Invoke();
  } else if (offset.y < -MinFlickDistance) {
    CancelTap();
    onFlickDown.Invoke();
  }
}

void TouchInput::OnEndDrag(engine::PointerEventData& event) {
  if (!IsDragged(event.pointerId)) return;
  pointorPos_ = ToLocalPosition(event.position);
  draggingId_ = INVALID_POINTOR_ID;
  onEndDrag.Invoke(pointorPos_);
}

// draggingId_ is left alone, so a drag under way goes on.
void TouchInput::CancelTap() {
  const bool long_tap = isLongtap_;
  isPointorDown_ = false;
  isLongtap_ = false;
  pointerId_ = INVALID_POINTOR_ID;
  if (long_tap) onLongtapEnd.Invoke(pointorPos_);
}

void TouchInput::CancelDrag() {
  pointerId_ = INVALID_POINTOR_ID;
  draggingId_ = INVALID_POINTOR_ID;
  isPointorDown_ = false;
}

}  // namespace dobon::ui
