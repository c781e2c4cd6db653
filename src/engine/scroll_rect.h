#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/pointer_handlers.h"
#include "engine/rect_transform.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

// A scroll view: a drag moves the content inside the viewport (the scroll view's own
// rectangle unless one is set). Let go, the content glides on with its velocity, slowed by
// the deceleration rate, and an elastic view pulls content dragged past its edges back;
// a clamped view never lets it past. Motion is stepped in LateUpdate by unscaled time, so a
// paused game still scrolls. Normalised positions run from 0 (left, bottom) to 1 (right,
// top). A change of the content's position or of either rectangle raises onValueChanged
// with the normalised position. A press on a control inside followed by a drag scrolls and
// cancels that control's click (see EventSystem).
//
// The content is expected to be a child of the viewport without rotation or scale between.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class MovementType { kUnrestricted, kElastic, kClamped };

  Event<Vec2> onValueChanged;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);

  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType GetMovementType() const { return movement_; }
  void SetMovementType(MovementType type) { movement_ = type; }
  // Seconds an elastic view takes to pull back, about.
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // The fraction of the velocity left after one second.
  float DecelerationRate() const { return deceleration_rate_; }
  void SetDecelerationRate(float rate);

  // Canvas units per second.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  Vec2 NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vec2 position);
  // Content no larger than the view reads 0 or 1 (which edge it sits past).
  float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
  float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
  // Clamped to [0, 1]; moves the content at once and stops the motion on that axis.
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& event) override;
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  // A wheel step moves the content kWheelStep units, never past its edges; a view that
  // scrolls sideways only takes the wheel sideways.
  void OnScroll(PointerEventData& event, Vec2 delta) override;
  static constexpr float kWheelStep = 60.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vec2 min;
    Vec2 max;
    Vec2 Size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };

  // The view and the content, in the viewport's local space. Content smaller than the view
  // counts as the view's size, grown around its pivot.
  bool GetBounds(Bounds& view, Bounds& content) const;
  // How far the content must move to sit inside the view after moving by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);
  void SetContentPosition(Vec2 position);
  void NotifyIfChanged();
  // What NotifyIfChanged compares with, taken now.
  void Remember();

  WeakRef<RectTransform> content_;
  WeakRef<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::kElastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointer_start_;
  Vec2 content_start_;
  Vec2 previous_position_;
  Bounds previous_view_;
  Bounds previous_content_;
};

}  // namespace dobon::engine
