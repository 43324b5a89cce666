#pragma once
// The driving vehicle's body: turns one input value (+1 gas, -1 brake, 0 released) into the driven
// wheel's motor speed and a tilt torque, tracks its speed and whether it stands on the ground, drives
// the engine pitch and the wheel dust, and offers the motor boosts the rockets use.
#include "platform/audio/AudioSource.h"
#include "platform/core/Script.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"

class CarController : public pf::Script {
 public:
  pf::Ref<pf::GameObject> centerOfMass;
  // Working copy of the driven joint's motor; degrees per second, negative rolls forward.
  pf::JointMotor2D motorBack;
  pf::Ref<pf::WheelJoint2D> motorWheel;
  float speed = 0;  // signed: negative while the input points backward
  bool isGrounded = false;
  float groundDistance = 2.1f;
  float maxSpeed = 14;
  float RotateForce = 140;
  pf::Ref<pf::AudioSource> EngineSoundS;
  bool isMobile = false;
  pf::Ref<pf::ParticleSystem> wheelParticle;
  pf::Ref<pf::GameObject> particlePosition;
  pf::Ref<pf::ParticleSystem> smoke;  // optional
  float cameraDistance = 15;
  float maxspeed222222222222 = 300;  // forward target motor speed
  float Multiplyer = 3;
  float minP = 1;
  float maxP = 2.4f;
  float HoriTemp = 0;  // the input value

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;

  void Acceleration();
  void Brake();
  void GasBrakeRelease();
  void Booster();
  void Booster2();
  void EngineSoundMobile();
  void EngineSoundEditor();
  void EngineSoundMin();

 private:
  pf::Sequence RaycCast();
  pf::Sequence BreakWait();
  pf::Sequence MottorWait();
  pf::Sequence MottorWait2();

  pf::Rigidbody2D& body() const;
  void steerMotor(bool gas, bool brake, float dt);
  void setMotorSpeed(float degreesPerSecond);
  void writeMotor();
  void throwDust();
  void enginePitchToward(float input);
};
