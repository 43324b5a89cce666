/*
 * Keeps the settings in fields and mirrors them into a Box2D body while there is one. Setters
 * store the value first, so it survives without a body, and applySettings() then pushes them all
 * at once. Changes of type, mass or centre end in applyMass(), which rebuilds the mass data from
 * the shapes.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace pf {
namespace {

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: break;
  }
  return b2_staticBody;
}

}  // namespace

// Takes the source's current velocity, from its Box2D body if it has one. body_ and colliders_
// keep their defaults, so the copy starts outside the world.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      type_(o.type_),
      mass_(o.mass_),
      gravityScale_(o.gravityScale_),
      angularDrag_(o.angularDrag_),
      velocity_(o.velocity()),
      centerOfMass_(o.centerOfMass_) {}

void Rigidbody2D::becameLive() {
  if (PhysicsSystem* p = PhysicsSystem::find()) p->addBody(*this);
}

void Rigidbody2D::stoppedBeingLive() {
  if (PhysicsSystem* p = PhysicsSystem::find(); p && body_) p->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(toB2(type));
  applyMass();  // Box2D recomputes the mass from the shapes on a type change
}

void Rigidbody2D::setMass(float kg) {
  // Written as a negation so that NaN is refused too; the old mass stays.
  if (!(kg > 0) || !std::isfinite(kg)) {
    Log::error("Rigidbody2D on \"" + name() + "\": mass must be a positive number, not " + std::to_string(kg));
    return;
  }
  mass_ = kg;
  applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  body_->SetAwake(true);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (!body_) return centerOfMass_.value_or(Vec2{});
  b2Vec2 c = body_->GetLocalCenter();
  return {c.x, c.y};
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
  centerOfMass_ = local;
  applyMass();
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

// Needs body_ to be set. The type goes first: Box2D ignores a velocity on a static body, and
// applyMass() acts only on a dynamic one.
void Rigidbody2D::applySettings() {
  body_->SetType(toB2(type_));
  body_->SetGravityScale(gravityScale_);
  body_->SetAngularDamping(angularDrag_);
  body_->SetLinearVelocity({velocity_.x, velocity_.y});
  applyMass();
}

void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The shapes (all of density 1) give the distribution; the set mass scales it.
  body_->ResetMassData();
  // The reset makes this the shapes' own mass, not the one set last time.
  b2MassData shapes;
  body_->GetMassData(&shapes);
  b2MassData m;
  m.mass = mass_;
  m.center = centerOfMass_ ? b2Vec2(centerOfMass_->x, centerOfMass_->y) : shapes.center;
  float ratio = shapes.mass > 0 ? mass_ / shapes.mass : 0;
  float inertiaAtCentre = (shapes.I - shapes.mass * b2Dot(shapes.center, shapes.center)) * ratio;
  float offset = mass_ * b2Dot(m.center, m.center);
  // Box2D takes the inertia about the body origin and refuses a non-positive one about the centre.
  m.I = inertiaAtCentre > 1e-5f * (1 + offset) ? inertiaAtCentre + offset : 0;
  body_->SetMassData(&m);
  body_->SetAwake(true);
}

}  // namespace pf
