#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math.h"

namespace dobon::engine {

// The rectangle of a UI object, laid out against its parent's rectangle:
//   size            = parent size * (anchor max - anchor min) + size delta
//   local position  = parent rect min + parent size * lerp(anchor min, anchor max, pivot)
//                     + anchored position
// The object's Transform holds the position, so moving the transform moves the rectangle
// and the anchored position follows. Changing anchors, pivot or size keeps the anchored
// positions of this rectangle and of every rectangle below it, as the layout tools expect.
// A parent without a RectTransform counts as an empty rectangle at its origin. Rotation is
// allowed, but hit tests assume the rectangle lies in the x-y plane.
class RectTransform : public Component {
 public:
  enum class Axis { kHorizontal = 0, kVertical = 1 };

  // The object's RectTransform, added when it has none; null for a dead object.
  static RectTransform* Of(GameObject& object);

  Vec2 AnchorMin() const { return anchor_min_; }
  Vec2 AnchorMax() const { return anchor_max_; }
  void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchor_max_); }
  void SetAnchorMax(Vec2 anchor) { SetAnchors(anchor_min_, anchor); }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 SizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 size_delta);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors and pivot at (0.5, 0.5), this size, centred on the parent's anchor point.
  void SetCentered(Vec2 size, Vec2 anchored_position = {});
  // Anchors at the parent's corners, no size delta: the rectangle fills the parent.
  void SetStretched();

  // The rectangle in its own local space (its pivot at the origin).
  Rect GetRect() const;
  // Lower-left, upper-left, upper-right, lower-right, in world space.
  std::array<Vec3, 4> GetWorldCorners() const;
  // The axis-aligned bounds of the world corners; on a screen-space canvas, pixels.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 point) const;
  // A screen point in this rectangle's local space.
  Vec2 ScreenToLocal(Vec2 point) const;

  // The parent's RectTransform, or null.
  RectTransform* ParentRect() const;

 private:
  Vec2 AnchorReference() const;
  template <class Change>
  void ChangeKeepingPositions(Change&& change);

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_{100.0f, 100.0f};
};

}  // namespace dobon::engine
