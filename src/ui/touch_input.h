#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/pointer_handlers.h"
#include "engine/slot.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class Canvas;
class RectTransform;
}  // namespace dobon::engine

namespace dobon::ui {

// Turns the pointer events on its rectangle into taps, long taps, drags and vertical flicks,
// following one pointer at a time: a second finger is ignored until the first is released.
// Once a drag begins, the press is over (a running long tap ends with onLongtapEnd) and the
// drag is followed on its own, so a second finger may start a new press meanwhile.
//
// Positions are screen pixels, or with useUIposition the rectangle's local coordinates (once
// the component has started and found its canvas). Times are unscaled, so a paused game still
// tells long taps. The callbacks are single slots: setting one replaces the handler before.
class TouchInput : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
 public:
  static constexpr int INVALID_POINTOR_ID = -10000;

  // Scene data.
  bool enableLongTap = false;
  float timeLongtapThreshold = 0.4f;
  bool useUIposition = false;
  bool enableFlickDetector = false;
  float MinFlickDistance = 30.0f;

  engine::Slot<engine::Vec2> onTap;
  engine::Slot<engine::Vec2> onTapStart;
  engine::Slot<engine::Vec2> onLongtapStart;
  engine::Slot<engine::Vec2> onLongtapEnd;
  // Raised on every drag event while the finger stays beyond MinFlickDistance vertically.
  engine::Slot<> onFlickUp;
  engine::Slot<> onFlickDown;
  // Never raised: only vertical flicks are told.
  engine::Slot<> onFlickLeft;
  engine::Slot<> onFlickRight;
  // The offset from the drag's start, and the movement since the previous drag event.
  engine::Slot<engine::Vec2> onDraging;
  engine::Slot<engine::Vec2> onDragingDelta;
  engine::Slot<engine::Vec2> onBeginDrag;
  engine::Slot<engine::Vec2> onEndDrag;

  // Ends the press without a tap (a running long tap ends with onLongtapEnd).
  void CancelTap();
  // Forgets the pointer and the drag, silently.
  void CancelDrag();

  bool isPointorDown() const { return isPointorDown_; }
  float timePointorDown() const { return timePointorDown_; }
  bool isLongtap() const { return isLongtap_; }
  int pointerId() const { return pointerId_; }
  int draggingId() const { return draggingId_; }
  // Where the press was, later where the drag began.
  engine::Vec2 pointorPos() const { return pointorPos_; }
  engine::Vec2 LastDragPos() const { return LastDragPos_; }

  void OnPointerDown(engine::PointerEventData& event) override;
  void OnPointerUp(engine::PointerEventData& event) override;
  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnEndDrag(engine::PointerEventData& event) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Vec2 ToLocalPosition(engine::Vec2 screen) const;
  bool IsFollowed(int id) const { return id != INVALID_POINTOR_ID && id == pointerId_; }
  bool IsDragged(int id) const { return id != INVALID_POINTOR_ID && id == draggingId_; }

  bool isPointorDown_ = false;
  float timePointorDown_ = 0.0f;
  bool isLongtap_ = false;
  int pointerId_ = INVALID_POINTOR_ID;
  int draggingId_ = INVALID_POINTOR_ID;
  engine::Vec2 pointorPos_;
  engine::WeakRef<engine::Canvas> canvas_;
  engine::WeakRef<engine::RectTransform> rect_;
  engine::Vec2 LastDragPos_;
};

}  // namespace dobon::ui
