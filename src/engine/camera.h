#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace dobon::engine {

// A scene camera over the whole screen. It looks along its object's forward axis (+z), with
// its +x to the right of the screen and its +y upwards; its scale plays no part. Headless:
// nothing is drawn, but screen pixels (origin at the lower-left corner, as Screen uses) and
// world points convert both ways. A screen point's z, and the z of a converted world point,
// is the distance in front of the camera along its forward axis.
class Camera : public Component {
 public:
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  // Half the view's height in world units (orthographic view).
  float OrthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size) { orthographic_size_ = size; }
  // The vertical angle of view in degrees (perspective view), kept within (0, 180).
  float FieldOfView() const { return field_of_view_; }
  void SetFieldOfView(float degrees);

  // Width over height: the screen's unless set.
  float Aspect() const;
  // Values of 0 or less, or not finite, go back to the screen's.
  void SetAspect(float aspect);
  void ResetAspect() { aspect_ = 0.0f; }

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // A point on the camera's plane (distance 0) lands, in a perspective view, on the centre.
  Vec3 WorldToScreenPoint(Vec3 world) const;

 private:
  // Half the view's size, in world units, at that distance.
  Vec2 HalfExtent(float distance) const;

  bool orthographic_ = false;
  float orthographic_size_ = 5.0f;
  float field_of_view_ = 60.0f;
  float aspect_ = 0.0f;  // 0: the screen's
};

}  // namespace dobon::engine
