#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace dobon::match_scene {

inline engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
  return a + (b - a) * t;
}

// Normalised linear blend of two turns, the short way round.
inline engine::Quaternion Nlerp(engine::Quaternion a, engine::Quaternion b, float t) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float s = dot < 0.0f ? -1.0f : 1.0f;
  engine::Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                       a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (len <= 0.0f) return b;
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// The fraction of the way a follower moves this frame, capped at 1.
inline float FollowFraction(float dt, float speed) {
  return std::clamp(dt * speed, 0.0f, 1.0f);
}

constexpr float kPi = 3.14159265f;
constexpr float kDegToRad = 0.017453292f;

}  // namespace dobon::match_scene
