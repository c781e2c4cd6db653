/*
 * Works out a UI rectangle's size and place from its anchors, pivot and size delta, measured
 * against the parent's rectangle. Sizes are not stored but recomputed on demand up the chain of
 * parents. The position lives in the object's Transform, and the anchored position is that
 * position less a reference point on the parent. Changes of anchors, pivot or size go through
 * ChangeKeepingPositions, because they move the reference points that anchored positions are
 * measured from.
 */
#include "engine/rect_transform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/game_object.h"

namespace dobon::engine {

RectTransform* RectTransform::Of(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return rect;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = Owner().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
  const RectTransform* parent = ParentRect();
  const Vec2 parent_size = parent ? parent->GetRect().Size() : Vec2{};
  const Vec2 size = Vec2::Scale(parent_size, anchor_max_ - anchor_min_) + size_delta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  const Rect p = parent->GetRect();
  const Vec2 anchor{anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x,
                    anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y};
  return p.Min() + Vec2::Scale(p.Size(), anchor);
}

Vec2 RectTransform::AnchoredPosition() const {
  const Vec3 local = GetTransform().LocalPosition();
  return Vec2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Transform& t = GetTransform();
  const Vec2 p = AnchorReference() + position;
  t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
}

// Runs a change of this rectangle's anchors, pivot or size, then puts every rectangle of
// the subtree back at its anchored position (their references moved with the change).
template <class Change>
void RectTransform::ChangeKeepingPositions(Change&& change) {
  // Positions must be read before the change, since AnchoredPosition derives them from the current
  // references. They can be written back in any order: references depend on anchors, sizes and
  // pivots, not on where the transforms stand.
  std::vector<std::pair<RectTransform*, Vec2>> kept;
  for (RectTransform* r : Owner().GetComponentsInChildren<RectTransform>(true)) {
    kept.emplace_back(r, r->AnchoredPosition());
  }
  change();
  for (auto& [r, position] : kept) r->SetAnchoredPosition(position);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchor_min_ && max == anchor_max_) return;
  ChangeKeepingPositions([&] {
    anchor_min_ = min;
    anchor_max_ = max;
  });
}

void RectTransform::SetPivot(Vec2 pivot) {
  if (pivot == pivot_) return;
  ChangeKeepingPositions([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 size_delta) {
  if (size_delta == size_delta_) return;
  ChangeKeepingPositions([&] { size_delta_ = size_delta; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const RectTransform* parent = ParentRect();
  const Vec2 parent_size = parent ? parent->GetRect().Size() : Vec2{};
  Vec2 delta = size_delta_;
  if (axis == Axis::kHorizontal) {
    // GetRect's formula solved for the delta: 380 wanted in a parent 400 wide, with anchors 0 to
    // 1, gives -20.
    delta.x = size - parent_size.x * (anchor_max_.x - anchor_min_.x);
  } else {
    delta.y = size - parent_size.y * (anchor_max_.y - anchor_min_.y);
  }
  SetSizeDelta(delta);
}

void RectTransform::SetCentered(Vec2 size, Vec2 anchored_position) {
  SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  SetPivot({0.5f, 0.5f});
  SetSizeDelta(size);
  // Comes last because the setters above preserve whatever anchored position was there before.
  SetAnchoredPosition(anchored_position);
}

// The pivot is left alone: the reference point lies at the pivot's fraction of the parent, so a
// zero offset fills the parent for any pivot.
void RectTransform::SetStretched() {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetSizeDelta({});
  SetAnchoredPosition({});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = GetRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.y + r.height, 0.0f}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
          t.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

Rect RectTransform::ScreenRect() const {
  const auto corners = GetWorldCorners();
  float min_x = corners[0].x, max_x = corners[0].x;
  float min_y = corners[0].y, max_y = corners[0].y;
  for (const Vec3& c : corners) {
    min_x = std::min(min_x, c.x);
    max_x = std::max(max_x, c.x);
    min_y = std::min(min_y, c.y);
    max_y = std::max(max_y, c.y);
  }
  return {min_x, min_y, max_x - min_x, max_y - min_y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 point) const {
  const Vec3 local = GetTransform().InverseTransformPoint({point.x, point.y, 0.0f});
  return {local.x, local.y};
}

// Tests in local space, so a rotated rectangle is hit by its own shape and not by the larger
// bounds ScreenRect gives.
bool RectTransform::ContainsScreenPoint(Vec2 point) const {
  return GetRect().Contains(ScreenToLocal(point));
}

}  // namespace dobon::engine
