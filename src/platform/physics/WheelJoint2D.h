#pragma once
// Holds a connected body (the wheel) on a line through its centre, with a spring along the line and
// an optional motor that turns the wheel relative to this object's body. Sits on the object that has
// the rigid body; it takes effect once both bodies are in the world.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2WheelJoint;

namespace pf {

class Rigidbody2D;

struct JointMotor2D {
  float motorSpeed = 0;         // degrees per second; negative turns clockwise
  float maxMotorTorque = 10000;
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2;  // hertz; 0 leaves the wheel free along the line
  float angle = 90;     // world direction of the line in degrees when the joint is made
};

class WheelJoint2D : public Behaviour {
 public:
  WheelJoint2D() = default;
  WheelJoint2D(const WheelJoint2D& o);

  Ref<Rigidbody2D> connectedBody() const { return connectedBody_; }
  void setConnectedBody(Ref<Rigidbody2D> body);
  // The axle on the connected body, in its frame (position and rotation, no scale).
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 anchor);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void setMotor(JointMotor2D motor);
  JointSuspension2D suspension() const { return suspension_; }
  void setSuspension(JointSuspension2D s);

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  friend class PhysicsSystem;
  void applyMotor();
  void remake();

  Ref<Rigidbody2D> connectedBody_;
  Vec2 connectedAnchor_{};
  bool useMotor_ = false;
  JointMotor2D motor_;
  JointSuspension2D suspension_;

  // While in the world:
  bool inWorld_ = false;
  b2WheelJoint* joint_ = nullptr;
};

}  // namespace pf
