#include "engine/math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dobon::engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// fmod keeps the sign of its input: -90 stays -90 and becomes 270. A tiny negative such as -1e-8
// rounds to 360 when added, hence the last check.
float NormalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Rounding can land exactly on 360.
  return d >= 360.0f ? 0.0f : d;
}

// The axis must have length 1 for the result to be a unit quaternion.
Quaternion AxisAngle(Vec3 axis, float degrees) {
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

}  // namespace

Vec3 Vec3::Divide(Vec3 a, Vec3 b) {
  auto div = [](float n, float d) { return d == 0.0f ? 0.0f : n / d; };
  return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

Vec3 Vec3::Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec2::Length() const {
  return std::hypot(x, y);
}

bool ApproxEqual(Vec2 a, Vec2 b, float epsilon) {
  return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon;
}

bool ApproxEqual(Vec3 a, Vec3 b, float epsilon) {
  return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon &&
         std::fabs(a.z - b.z) <= epsilon;
}

Quaternion Quaternion::Euler(Vec3 degrees) {
  // The rightmost factor acts on a vector first.
  return AxisAngle({0, 1, 0}, degrees.y) * AxisAngle({1, 0, 0}, degrees.x) *
         AxisAngle({0, 0, 1}, degrees.z);
}

Vec3 Quaternion::EulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz.
  const float m02 = 2.0f * (x * z + w * y);
  const float m22 = 1.0f - 2.0f * (x * x + y * y);
  const float m12 = 2.0f * (y * z - w * x);
  const float m10 = 2.0f * (x * y + w * z);
  const float m11 = 1.0f - 2.0f * (x * x + z * z);
  const float m00 = 1.0f - 2.0f * (y * y + z * z);
  const float m20 = 2.0f * (x * z - w * y);
  // Rounding can push the value just past 1, where asin would return NaN.
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  const float ax = std::asin(sx);
  float ay;
  float az;
  // Near 90 degrees of x, the four entries used here all shrink with cos(x), so atan2 would work
  // on rounding noise. The limit is reached at about 89.2 degrees.
  if (std::fabs(sx) < 0.9999f) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: only the sum of y and z is defined; put it all in y.
    ay = std::atan2(-m20, m00);
    az = 0.0f;
  }
  return {NormalizeDegrees(ax / kDegToRad), NormalizeDegrees(ay / kDegToRad),
          NormalizeDegrees(az / kDegToRad)};
}

Quaternion Quaternion::Inverse() const {
  const float n = x * x + y * y + z * z + w * w;
  // A zero quaternion has no inverse; the default, the identity, is returned. Dividing by the
  // squared length makes other lengths work too: w = 2 alone gives 2 / 4 = 0.5.
  if (n == 0.0f) return {};
  return {-x / n, -y / n, -z / n, w / n};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quaternion q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  // Gives the same result as q * v * inverse(q) with two cross products, but only for a unit q.
  const Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::Cross(u, t);
}

}  // namespace dobon::engine
