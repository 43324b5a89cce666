#pragma once
// What a script's collisionEnter receives about a solid contact that has just begun.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace pf {

struct Collision2D {
  Ref<Collider2D> collider;       // the other object's collider
  Ref<Collider2D> otherCollider;  // this object's collider
  Ref<Rigidbody2D> rigidbody;     // the other's rigid body; empty for a plain static collider
  std::vector<Vec2> contacts;     // world points where the two touch
  Vec2 relativeVelocity{};        // the other's velocity minus this one's, as the contact began

  GameObject& gameObject() const { return collider->gameObject(); }  // the other object
};

}  // namespace pf
