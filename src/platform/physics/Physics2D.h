#pragma once
// World queries scripts make. Each first moves the world to transforms changed since the last step.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Layers.h"

namespace pf {

class Collider2D;

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point{}, normal{};
  float distance = 0, fraction = 0;
  explicit operator bool() const { return bool(collider); }
};

class Physics2D {
 public:
  // The nearest solid collider on a layer of the mask within `distance` along `direction`.
  // Triggers, the "Ignore Raycast" layer and colliders that contain the origin are not hit.
  static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = INFINITY,
                              uint32_t layerMask = Layers::kAll);
  // An enabled collider (trigger or not) that contains the point; "Ignore Raycast" left out.
  static Ref<Collider2D> overlapPoint(Vec2 point, uint32_t layerMask = Layers::kAll);
  static std::vector<Ref<Collider2D>> overlapPointAll(Vec2 point, uint32_t layerMask = Layers::kAll);
};

}  // namespace pf
