/*
 * Turns drags, wheel steps and per-frame motion into anchored positions for the content. GetBounds
 * measures view and content in one space, and CalculateOffset derives from that the correction
 * back inside, which OnDrag, OnScroll and LateUpdate each apply in their own way. During a drag
 * the position follows the pointer and LateUpdate derives a velocity from it; once the drag ends,
 * that velocity drives the glide. LateUpdate finishes by comparing with the state saved by
 * Remember, so moves made between frames are reported there too.
 */
#include "engine/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/pointer_event_data.h"
#include "engine/rect_transform.h"

namespace dobon::engine {
namespace {

// Axis 0 is x, anything else y; the reference lets per-axis loops write through it.
float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

float At(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far content dragged `over` units past the edge of a view of `view_size` follows the
// finger: less and less the further it goes.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0.0f) return 0.0f;
  // Approaches view_size as over grows: 100 units past the edge of a 100-unit view gives (1 - 1 /
  // 1.55) * 100, about 35.5.
  const float pulled = (1.0f - 1.0f / (std::fabs(over) * 0.55f / view_size + 1.0f)) * view_size;
  return over < 0.0f ? -pulled : pulled;
}

// A critically damped spring from current toward target; updates velocity.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  // Approximates exp(-x), and stays below 1 for a positive step.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Holds when output lies beyond target as seen from current, in either direction; landing there
  // at rest prevents oscillation.
  if ((target - current > 0.0f) == (output > target)) {  // overshot
    output = target;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::SetDecelerationRate(float rate) {
  // A rate above 1 would make the glide speed up, and a negative one would make std::pow return
  // NaN for fractional dt.
  deceleration_rate_ = std::clamp(rate, 0.0f, 1.0f);
}

bool ScrollRect::GetBounds(Bounds& view, Bounds& content) const {
  const RectTransform* viewport = Viewport();
  const RectTransform* c = content_.Get();
  if (!viewport || !c) return false;
  const Rect v = viewport->GetRect();
  view = {v.Min(), v.Max()};
  const Transform& vt = viewport->GetTransform();
  Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vec3& corner : c->GetWorldCorners()) {
    const Vec3 local = vt.InverseTransformPoint(corner);
    min = {std::min(min.x, local.x), std::min(min.y, local.y)};
    max = {std::max(max.x, local.x), std::max(max.y, local.y)};
  }
  const Vec2 pivot = c->Pivot();
  // Content 60 wide in a 100-wide view with pivot 0.5 grows by 20 on each side; with pivot 1 all
  // 40 go to the low side. Afterwards content is at least as large as the view, so it can leave a
  // gap at only one edge per axis.
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(view.Size(), axis) - (At(max, axis) - At(min, axis));
    if (excess > 0.0f) {
      At(min, axis) -= excess * At(pivot, axis);
      At(max, axis) += excess * (1.0f - At(pivot, axis));
    }
  }
  content = {min, max};
  return true;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  Bounds view, content;
  if (movement_ == MovementType::kUnrestricted || !GetBounds(view, content)) return offset;
  // With view 0..100 and content 0..300, a delta of 20 puts the low edge at 20, so the offset is
  // -20.
  const Vec2 min = content.min + delta;
  const Vec2 max = content.max + delta;
  if (horizontal_) {
    if (min.x > view.min.x) {
      offset.x = view.min.x - min.x;
    } else if (max.x < view.max.x) {
      offset.x = view.max.x - max.x;
    }
  }
  if (vertical_) {
    if (max.y < view.max.y) {
      offset.y = view.max.y - max.y;
    } else if (min.y > view.min.y) {
      offset.y = view.min.y - min.y;
    }
  }
  return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view, content;
  if (!GetBounds(view, content)) return 0.0f;
  const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
  if (hidden <= 0.0f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
  // View 0..100 over content -50..250 hides 200 and reads 0.25. Content pulled past an edge reads
  // below 0 or above 1.
  return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  Bounds view, content;
  RectTransform* c = content_.Get();
  if (!c || !std::isfinite(value) || !GetBounds(view, content)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
  const float wanted_min = At(view.min, axis) - value * hidden;
  Vec2 position = c->AnchoredPosition();
  const float move = wanted_min - At(content.min, axis);
  if (std::fabs(move) <= 0.01f) return;
  At(position, axis) += move;
  // Written directly rather than through SetContentPosition, so this also works on an axis where
  // scrolling is turned off.
  c->SetAnchoredPosition(position);
  At(velocity_, axis) = 0.0f;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedOnAxis(position.x, 0);
  SetNormalizedOnAxis(position.y, 1);
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content_.Get();
  if (!c) return;
  const Vec2 now = c->AnchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  const RectTransform* viewport = Viewport();
  const RectTransform* c = content_.Get();
  if (!IsActiveAndEnabled() || !viewport || !c) return;
  // Measured in the viewport's space because the content itself moves during the drag.
  pointer_start_ = viewport->ScreenToLocal(event.position);
  content_start_ = c->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  const RectTransform* viewport = Viewport();
  const RectTransform* c = content_.Get();
  if (!dragging_ || !IsActiveAndEnabled() || !viewport || !c) return;
  // Computed from the start of the drag, not from the last event, so rubber-band resistance
  // doesn't accumulate.
  Vec2 position = content_start_ + (viewport->ScreenToLocal(event.position) - pointer_start_);
  const Vec2 offset = CalculateOffset(position - c->AnchoredPosition());
  position = position + offset;
  if (movement_ == MovementType::kElastic) {
    Bounds view, content;
    GetBounds(view, content);
    for (int axis = 0; axis < 2; ++axis) {
      if (At(offset, axis) != 0.0f) {
        // The position is at the edge by now; this lets it out again by the damped amount. An
        // offset of -100 in a 100-unit view ends about 35.5 past the edge.
        At(position, axis) -= RubberDelta(At(offset, axis), At(view.Size(), axis));
      }
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData&, Vec2 delta) {
  const RectTransform* c = content_.Get();
  if (dragging_ || !IsActiveAndEnabled() || !c || !Viewport()) return;
  // The sign flips here and again below, so a turn of 1 away from the player moves the content 60
  // to the right.
  if (!vertical_ && horizontal_ && delta.x == 0.0f) delta = {-delta.y, 0.0f};
  Vec2 step{horizontal_ ? delta.x * kWheelStep : 0.0f, vertical_ ? -delta.y * kWheelStep : 0.0f};
  if (!std::isfinite(step.x) || !std::isfinite(step.y)) return;
  // The content moves opposite to a sideways turn, and down for a turn away from the player.
  step.x = -step.x;
  Vec2 position = c->AnchoredPosition() + step;
  // An elastic view stops at the edge here as well, with no rubber band.
  position = position + CalculateOffset(position - c->AnchoredPosition());
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::SetContent(RectTransform* content) {
  content_ = content;
  Remember();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  viewport_ = viewport;
  Remember();
}

void ScrollRect::Remember() {
  if (const RectTransform* c = content_.Get()) previous_position_ = c->AnchoredPosition();
  GetBounds(previous_view_, previous_content_);
}

void ScrollRect::OnEnable() {
  Remember();
}

void ScrollRect::OnDisable() {
  // Drag events that still arrive are ignored until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.Get();
  if (!c) return;
  const float dt = static_cast<float>(GetEngine().GetClock().UnscaledDeltaTime());
  // The drag velocity below divides by dt.
  if (dt <= 0.0f) return;
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    const Vec2 start = c->AnchoredPosition();
    Vec2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      // The spring takes precedence over the glide on an axis that is past its edge, and works
      // with inertia off.
      if (movement_ == MovementType::kElastic && At(offset, axis) != 0.0f) {
        At(position, axis) =
            SmoothDamp(At(start, axis), At(start, axis) + At(offset, axis), v, elasticity_, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
      } else if (inertia_) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 is 135 after one second, however many frames that took.
        v *= std::pow(deceleration_rate_, dt);
        if (std::fabs(v) < 1.0f) v = 0.0f;
        At(position, axis) += v * dt;
      } else {
        v = 0.0f;
      }
    }
    if (movement_ == MovementType::kClamped)
      position = position + CalculateOffset(position - start);
    SetContentPosition(position);
  }
  if (dragging_ && inertia_) {
    // previous_position_ still holds the last remembered position, so this must run before
    // NotifyIfChanged. The blend smooths jitter: a 0.02 s frame contributes a fifth, and from 0.1
    // s the new speed replaces the old.
    const Vec2 moved = (c->AnchoredPosition() - previous_position_) * (1.0f / dt);
    velocity_ = Vec2::Lerp(velocity_, moved, std::min(1.0f, dt * 10.0f));
  }
  NotifyIfChanged();
}

void ScrollRect::NotifyIfChanged() {
  const RectTransform* c = content_.Get();
  Bounds view, content;
  if (!c || !GetBounds(view, content)) return;
  const Vec2 position = c->AnchoredPosition();
  if (position == previous_position_ && view == previous_view_ && content == previous_content_) {
    return;
  }
  // Saved before the listeners run, so a move made by one of them still differs from the saved
  // state and is reported by the next check.
  Remember();
  onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace dobon::engine
