/*
 * Converts points between screen pixels and the world, passing through coordinates that run from
 * -1 to 1 across the screen. HalfExtent gives the view's half size at a depth, and both
 * conversions scale by it, so they undo each other wherever that size is not zero. The screen size
 * is read anew on each call.
 */
#include "engine/camera.h"

#include <cmath>
#include <numbers>

#include "engine/screen.h"
#include "engine/transform.h"

namespace dobon::engine {
namespace {

float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

float ScreenWidth() {
  return static_cast<float>(Screen::Width());
}

float ScreenHeight() {
  return static_cast<float>(Screen::Height());
}

}  // namespace

void Camera::SetFieldOfView(float degrees) {
  // Keeps the old angle; without this, fmax would turn a NaN into 0.01 degrees.
  if (!std::isfinite(degrees)) return;
  field_of_view_ = std::fmin(std::fmax(degrees, 0.01f), 179.0f);
}

float Camera::Aspect() const {
  return aspect_ > 0.0f ? aspect_ : ScreenWidth() / ScreenHeight();
}

void Camera::SetAspect(float aspect) {
  aspect_ = std::isfinite(aspect) && aspect > 0.0f ? aspect : 0.0f;
}

// Dividing by 360 rather than 180 takes half the angle in radians: 90 degrees gives pi/4, whose
// tangent is 1, so the half height equals the distance.
Vec2 Camera::HalfExtent(float distance) const {
  const float half_height =
      orthographic_ ? orthographic_size_
                    : distance * std::tan(field_of_view_ * std::numbers::pi_v<float> / 360.0f);
  return {half_height * Aspect(), half_height};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Transform& t = GetTransform();
  const Quaternion r = t.Rotation();
  const Vec2 half = HalfExtent(screen.z);
  const float nx = screen.x / ScreenWidth() * 2.0f - 1.0f;
  const float ny = screen.y / ScreenHeight() * 2.0f - 1.0f;
  return t.Position() + r * Vec3{nx * half.x, ny * half.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = GetTransform();
  const Quaternion r = t.Rotation();
  const Vec3 offset = world - t.Position();
  // Projecting onto the camera's turned axes undoes its rotation without needing the inverse.
  const float x = Dot(offset, r * Vec3{1.0f, 0.0f, 0.0f});
  const float y = Dot(offset, r * Vec3{0.0f, 1.0f, 0.0f});
  const float z = Dot(offset, r * Vec3{0.0f, 0.0f, 1.0f});
  const Vec2 half = HalfExtent(z);
  const float nx = half.x != 0.0f ? x / half.x : 0.0f;
  const float ny = half.y != 0.0f ? y / half.y : 0.0f;
  return {(nx + 1.0f) * 0.5f * ScreenWidth(), (ny + 1.0f) * 0.5f * ScreenHeight(), z};
}

}  // namespace dobon::engine
