/*
 * World values come from recursion up the owner's parents: a getter asks the parent for its world
 * value, then combines it with the local one, and an object without a parent returns its local
 * value unchanged. The setters run the same step backwards, so what they store depends on the
 * parent's pose at that moment.
 */
#include "engine/transform.h"

#include "engine/game_object.h"

namespace dobon::engine {

const Transform* Transform::ParentTransform() const {
  const GameObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = ParentTransform();
  local_position_ = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->Rotation() * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* parent = ParentTransform();
  local_rotation_ = parent ? parent->Rotation().Inverse() * world : world;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  return parent ? Vec3::Scale(parent->LossyScale(), local_scale_) : local_scale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: position first, then rotation, then scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3::Divide(Rotation().Inverse() * (world - Position()), LossyScale());
}

}  // namespace dobon::engine
