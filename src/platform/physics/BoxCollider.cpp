/*
 * Computes a 3D box's extents along the world axes from its transform, and puts the box in or
 * takes it out of the trigger registry as it becomes or stops being live.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {

bool BoxCollider::Bounds::overlaps(const Bounds& o) const {
  return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
         o.min.z < max.z;
}

BoxCollider::Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec3 mid = t.position() + scaled(center, scale);
  Vec3 half = scaled(size, scale) * 0.5f;
  // A negative scale gives a negative half size, which would swap min and max; overlaps needs them
  // in order.
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  return {mid - half, mid + half};
}

void BoxCollider::becameLive() {
  if (PhysicsSystem* p = PhysicsSystem::find()) p->triggers3D().add(*this);
}

void BoxCollider::stoppedBeingLive() {
  if (registry_) registry_->remove(*this);
}

}  // namespace pf
