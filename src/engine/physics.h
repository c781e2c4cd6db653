#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace dobon::engine {

class Engine;
class GameObject;

// A box for ray picking, in its object's local frame (so it turns and scales with it).
class BoxCollider : public Component {
 public:
  Vec3 center;
  Vec3 size = Vec3::One();
};

struct RaycastHit {
  GameObject* object = nullptr;
  float distance = 0.0f;  // along the ray, in world units
  Vec3 point;
};

// Ray picking against the boxes of active objects. Only objects whose layer is in
// `layerMask` (bit 1 << layer) count; the nearest hit within `maxDistance` wins. Main thread.
class Physics {
 public:
  static std::optional<RaycastHit> Raycast(const Engine& engine, Vec3 origin, Vec3 direction,
                                           float maxDistance, int layerMask);
};

}  // namespace dobon::engine
