/*
 * Keeps the wheel joint's settings and brings the joint in line with them. Motor changes go
 * straight to an existing joint, while a new body, anchor or suspension asks PhysicsSystem to
 * remake it; outside the world the values are just stored.
 */
#include "platform/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsSystem.h"

namespace pf {

WheelJoint2D::WheelJoint2D(const WheelJoint2D& o)
    : Behaviour(o),
      connectedBody_(o.connectedBody_),
      connectedAnchor_(o.connectedAnchor_),
      useMotor_(o.useMotor_),
      motor_(o.motor_),
      suspension_(o.suspension_) {}

void WheelJoint2D::becameLive() {
  if (PhysicsSystem* p = PhysicsSystem::find()) p->addJoint(*this);
}

void WheelJoint2D::stoppedBeingLive() {
  if (PhysicsSystem* p = PhysicsSystem::find(); p && inWorld_) p->removeJoint(*this);
}

void WheelJoint2D::setConnectedBody(Ref<Rigidbody2D> body) {
  connectedBody_ = body;
  remake();
}

void WheelJoint2D::setConnectedAnchor(Vec2 anchor) {
  connectedAnchor_ = anchor;
  remake();
}

void WheelJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  applyMotor();
}

void WheelJoint2D::setMotor(JointMotor2D motor) {
  motor_ = motor;
  applyMotor();
}

void WheelJoint2D::setSuspension(JointSuspension2D s) {
  suspension_ = s;
  remake();
}

// Box2D wants radians: a motorSpeed of 90 becomes about 1.57 per second. Both bodies are woken, as
// sleeping ones would not react to the new motor.
void WheelJoint2D::applyMotor() {
  if (!joint_) return;
  joint_->EnableMotor(useMotor_);
  joint_->SetMaxMotorTorque(motor_.maxMotorTorque);
  joint_->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  joint_->GetBodyA()->SetAwake(true);
  joint_->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::remake() {
  if (PhysicsSystem* p = PhysicsSystem::find(); p && inWorld_) p->remakeJoint(*this);
}

}  // namespace pf
