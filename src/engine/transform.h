#pragma once

#include "engine/math.h"

namespace dobon::engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent; world values are
// derived from the parent chain on each call (scenes are small, so nothing is cached).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 LocalPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  Quaternion LocalRotation() const { return local_rotation_; }
  void SetLocalRotation(Quaternion r) { local_rotation_ = r; }
  Vec3 LocalEulerAngles() const { return local_rotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { local_rotation_ = Quaternion::Euler(degrees); }
  Vec3 LocalScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World scale without skew: the product of the scales up the chain.
  Vec3 LossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  const Transform* ParentTransform() const;

  GameObject& owner_;
  Vec3 local_position_;
  Quaternion local_rotation_;
  Vec3 local_scale_ = Vec3::One();
};

}  // namespace dobon::engine
