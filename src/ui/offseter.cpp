/*
 * Shifts or shrinks UI rectangles at start by their canvas's safe-area insets. The insets come as
 * a rectangle whose Min holds left and bottom and whose Max holds right and top. Header and footer
 * share one vertical move, while RectOffseter changes size and position together.
 */
#include "ui/offseter.h"

#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "ui/safe_area.h"

namespace dobon::ui {
namespace {

// Finds the rectangle and the canvas when the scene data left them out, then moves the
// object by `dy` times the insets it picks; nothing without a canvas.
template <class PickInset>
void MoveVertically(engine::Component& self, engine::WeakRef<engine::RectTransform>& rect,
                    engine::WeakRef<engine::Canvas>& canvas, PickInset pick) {
  if (!rect) rect = self.GetComponent<engine::RectTransform>();
  if (!canvas) canvas = self.Owner().GetComponentInParent<engine::Canvas>();
  const engine::Canvas* c = canvas.Get();
  if (!c) return;
  engine::Transform& t = self.GetTransform();
  engine::Vec3 p = t.LocalPosition();
  p.y += pick(SafeArea::GetSafeRect(c));
  t.SetLocalPosition(p);
}

}  // namespace

void HeaderOffseter::Start() {
  MoveVertically(*this, rect, canvas, [](const engine::Rect& insets) { return -insets.Max().y; });
}

void FooterOffseter::Start() {
  MoveVertically(*this, rect, canvas, [](const engine::Rect& insets) { return insets.Min().y; });
}

void RectOffseter::Start() {
  auto* r = GetComponent<engine::RectTransform>();
  const auto* c = Owner().GetComponentInParent<engine::Canvas>();
  if (!r || !c) return;
  const engine::Rect insets = SafeArea::GetSafeRect(c);
  const engine::Vec2 pivot = r->Pivot();
  engine::Vec2 size = r->SizeDelta();
  engine::Vec2 shift;
  // A size change spreads around the pivot, so the shift makes up for it: with pivot.y 0.5 and a
  // top inset of 40, the height drops by 40 and the pivot by 20, which keeps the bottom edge in
  // place.
  if (top) {
    size.y -= insets.Max().y;
    shift.y -= insets.Max().y * pivot.y;
  }
  if (bottom) {
    size.y -= insets.Min().y;
    shift.y += insets.Min().y * (1.0f - pivot.y);
  }
  if (left) {
    size.x -= insets.Min().x;
    shift.x += insets.Min().x * pivot.x;
  }
  if (right) {
    size.x -= insets.Max().x;
    shift.x -= insets.Max().x * (1.0f - pivot.x);
  }
  // Added to the current values, so a second run would shrink it again.
  r->SetAnchoredPosition(r->AnchoredPosition() + shift);
  r->SetSizeDelta(size);
}

}  // namespace dobon::ui
