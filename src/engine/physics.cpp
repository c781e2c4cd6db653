#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace dobon::engine {
namespace {

float Component3(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Entry distance of the ray o + t d (t in [0, tMax]) into the box, or none.
std::optional<float> SlabHit(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi, float tMax) {
  float enter = 0.0f;
  float leave = tMax;
  for (int axis = 0; axis < 3; ++axis) {
    const float oa = Component3(o, axis);
    const float da = Component3(d, axis);
    const float la = Component3(lo, axis);
    const float ha = Component3(hi, axis);
    if (std::fabs(da) < 1e-12f) {
      if (oa < la || oa > ha) return std::nullopt;
      continue;
    }
    float t0 = (la - oa) / da;
    float t1 = (ha - oa) / da;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

float Length(Vec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Engine& engine, Vec3 origin, Vec3 direction,
                                           float maxDistance, int layerMask) {
  const float len = Length(direction);
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  const Vec3 dir = direction * (1.0f / len);
  std::optional<RaycastHit> best;
  for (GameObject* root : engine.RootObjects()) {
    for (BoxCollider* box : root->GetComponentsInChildren<BoxCollider>()) {
      if (!box->IsActiveAndEnabled()) continue;
      GameObject& object = box->Owner();
      if (object.Layer() < 0 || object.Layer() > 30 || !(layerMask & (1 << object.Layer())))
        continue;
      const Transform& t = object.GetTransform();
      // The affine map keeps the ray's parameter, so the local hit distance is the world one.
      const Vec3 lo = t.InverseTransformPoint(origin);
      const Vec3 ld = t.InverseTransformPoint(origin + dir) - lo;
      const Vec3 half = box->size * 0.5f;
      const auto hit = SlabHit(lo, ld, box->center - half, box->center + half, maxDistance);
      if (!hit || (best && *hit >= best->distance)) continue;
      best = RaycastHit{&object, *hit, origin + dir * *hit};
    }
  }
  return best;
}

}  // namespace dobon::engine
