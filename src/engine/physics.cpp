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

namespace {

struct Ray {
  Vec3 origin;
  Vec3 dir;
  float maxDistance;
  int layerMask;
};

// Depth first over live objects, without gathering them into lists: picking runs every frame
// a finger is held on the table.
void Visit(const GameObject& object, const Ray& ray, std::optional<RaycastHit>& best) {
  if (!object.ActiveInHierarchy()) return;
  const int layer = object.Layer();
  if (layer >= 0 && layer <= 30 && (ray.layerMask & (1 << layer))) {
    if (BoxCollider* box = object.GetComponent<BoxCollider>(); box && box->IsActiveAndEnabled()) {
      const Transform& t = object.GetTransform();
      // The affine map keeps the ray's parameter, so the local hit distance is the world one.
      const Vec3 lo = t.InverseTransformPoint(ray.origin);
      const Vec3 ld = t.InverseTransformPoint(ray.origin + ray.dir) - lo;
      const Vec3 half = box->size * 0.5f;
      const auto hit = SlabHit(lo, ld, box->center - half, box->center + half, ray.maxDistance);
      if (hit && (!best || *hit < best->distance))
        best = RaycastHit{&box->Owner(), *hit, ray.origin + ray.dir * *hit};
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (const GameObject* child = object.Child(i)) Visit(*child, ray, best);
  }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Engine& engine, Vec3 origin, Vec3 direction,
                                           float maxDistance, int layerMask) {
  const float len = Length(direction);
  if (!(len > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  const Ray ray{origin, direction * (1.0f / len), maxDistance, layerMask};
  std::optional<RaycastHit> best;
  for (GameObject* root : engine.RootObjects()) Visit(*root, ray, best);
  return best;
}

}  // namespace dobon::engine
