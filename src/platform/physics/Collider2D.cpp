/*
 * Keeps a 2D collider's settings and passes its joining, leaving and shape changes to the physics
 * system. Out of the world a setter just stores its value, and joining builds the shape from what
 * is stored.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace pf {
namespace {
uint64_t nextSerial() {
  static uint64_t n = 0;
  return ++n;
}
}  // namespace

Collider2D::Collider2D() : serial_(nextSerial()) {}

// The copy takes the settings but gets its own serial, and starts without a body or fixtures.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o), isTrigger_(o.isTrigger_), offset_(o.offset_), serial_(nextSerial()) {}

bool Collider2D::Placement::near(const Placement& o) const {
  constexpr float eps = 1e-5f;
  return std::fabs(x - o.x) < eps && std::fabs(y - o.y) < eps && std::fabs(angle - o.angle) < eps &&
         std::fabs(scaleX - o.scaleX) < eps && std::fabs(scaleY - o.scaleY) < eps;
}

void Collider2D::becameLive() {
  if (PhysicsSystem* p = PhysicsSystem::find()) p->addCollider(*this);
}

void Collider2D::stoppedBeingLive() {
  // The system clears inWorld_ when it is destroyed first, so leaving afterwards does nothing.
  if (PhysicsSystem* p = PhysicsSystem::find(); p && inWorld_) p->removeCollider(*this);
}

void Collider2D::setTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider2D::shapeChanged() {
  if (PhysicsSystem* p = PhysicsSystem::find(); p && inWorld_) p->rebuildShape(*this);
}

Ref<Rigidbody2D> Collider2D::attachedRigidbody() const { return Ref<Rigidbody2D>(rigidbody_); }

}  // namespace pf
