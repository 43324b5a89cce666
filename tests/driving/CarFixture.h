#pragma once
// A small vehicle for the controller's rules: a box body with one driven wheel over a flat road,
// or high in the air when the road is left out. A counter script reports the physics steps.
#include "driving/CarController.h"
#include "platform/app/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleSystem.h"

struct StepCounter : pf::Script {
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

struct FixtureCar {
  pf::Ref<pf::GameObject> body;
  pf::Ref<CarController> car;
  pf::Ref<pf::Rigidbody2D> rb;
  pf::Ref<pf::WheelJoint2D> joint;
  pf::Ref<pf::ParticleSystem> dust;
  pf::Ref<StepCounter> counter;

  float motor() const { return joint->motor().motorSpeed; }
  // Runs frames until `n` more physics steps have been made.
  void steps(pf::TestWorld& world, int n) const {
    int until = counter->steps + n;
    while (counter->steps < until) world.frames(1);
  }
};

// Built inside TestWorld::build. `onGround`: the wheel rests on a road; otherwise the car is 50
// units above anything.
inline FixtureCar makeFixtureCar(bool onGround, float maxTorque = 10000) {
  using namespace pf;
  FixtureCar f;
  if (onGround) {
    auto road = GameObject::create("Road");
    road->transform().setPosition({0, -1.5f, 0});
    road->addComponent<BoxCollider2D>()->setSize({400, 1});
  }
  f.body = GameObject::create("Body");
  f.body->layer = Layers::IgnoreRaycast;
  f.body->transform().setPosition({0, onGround ? 0.0f : 50.0f, 0});
  f.body->addComponent<BoxCollider2D>()->setSize({3, 0.8f});
  f.rb = f.body->addComponent<Rigidbody2D>();
  f.rb->setMass(14);
  f.body->addComponent<AudioSource>()->playOnAwake = false;
  auto com = GameObject::create("centerOfMass", f.body);
  com->transform().setLocalPosition({0.2f, -0.3f, 0});
  auto dustAt = GameObject::create("particlePosition", f.body);
  dustAt->transform().setLocalPosition({-1, -1, 0});
  f.dust = GameObject::create("Dust")->addComponent<ParticleSystem>();

  auto wheel = GameObject::create("Wheel");
  wheel->layer = Layers::IgnoreRaycast;
  wheel->transform().setPosition({-1, onGround ? -0.5f : 49.5f, 0});
  wheel->addComponent<CircleCollider2D>()->setRadius(0.5f);
  auto wheelBody = wheel->addComponent<Rigidbody2D>();
  f.joint = f.body->addComponent<WheelJoint2D>();
  f.joint->setConnectedBody(wheelBody);
  f.joint->setUseMotor(true);
  f.joint->setMotor({0, maxTorque});

  f.car = f.body->addComponent<CarController>();
  f.car->centerOfMass = com;
  f.car->motorWheel = f.joint;
  f.car->wheelParticle = f.dust;
  f.car->particlePosition = dustAt;
  f.car->isMobile = true;
  f.counter = GameObject::create("Counter")->addComponent<StepCounter>();
  return f;
}
