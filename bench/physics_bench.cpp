// The physics step of a driving-level world: 200 colliders (a long floor, a vehicle on two wheel
// joints with a contact trigger, resting props, 19 coin triggers along the road), 20 of them
// triggers. BM_PhysicsStep is the engine's step (transform sync, Box2D, write-back, the trigger pass
// and event dispatch to scripts); BM_PlainBox2DStep steps a copy of the same Box2D world alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/app/TestWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace {

using namespace pf;

constexpr float kStep = 0.02f;
constexpr int kSteps = 2000;

// Other work on the machine only ever adds time, so the fastest repetition is the one to compare.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Counter : Script {
  static inline long events = 0;
  void triggerEnter(Collider2D&) override { ++events; }
  void triggerStay(Collider2D&) override { ++events; }
  void triggerExit(Collider2D&) override { ++events; }
  void collisionEnter(const Collision2D&) override { ++events; }
};

Ref<GameObject> place(const char* name, Vec2 at, Ref<GameObject> parent = {}) {
  Ref<GameObject> o = GameObject::create(name, parent);
  o->transform().setPosition(at);
  return o;
}

void buildLevel() {
  for (int i = 0; i < 110; ++i) place("Ground", {-10 + 2.0f * i, -0.5f})->addComponent<BoxCollider2D>()->setSize({2, 1});

  auto car = place("Car", {0, 1});
  car->addComponent<Rigidbody2D>()->setMass(2);
  car->addComponent<BoxCollider2D>()->setSize({2, 0.5f});
  car->addComponent<Counter>();
  auto sensor = place("DeadTrigger", {0, 1.3f}, car);
  auto s = sensor->addComponent<BoxCollider2D>();
  s->setSize({1.8f, 0.3f});
  s->setTrigger(true);
  sensor->addComponent<Counter>();
  for (float x : {-0.8f, 0.8f}) {
    auto wheel = place("Wheel", {x, 0.4f});
    auto rb = wheel->addComponent<Rigidbody2D>();
    wheel->addComponent<CircleCollider2D>()->setRadius(0.4f);
    auto joint = car->addComponent<WheelJoint2D>();
    joint->setConnectedBody(rb);
    joint->setUseMotor(x < 0);
    joint->setMotor({-300, 10000});
  }

  for (int i = 0; i < 67; ++i) {  // props resting further down the road
    auto prop = place("Prop", {120 + 1.3f * i, 0.3f});
    prop->addComponent<Rigidbody2D>();
    if (i % 2)
      prop->addComponent<BoxCollider2D>()->setSize({0.6f, 0.6f});
    else
      prop->addComponent<CircleCollider2D>()->setRadius(0.3f);
  }

  for (int i = 0; i < 19; ++i) {
    auto coin = place("Coin", {4 + 4.0f * i, 1.2f});
    auto c = coin->addComponent<CircleCollider2D>();
    c->setRadius(0.3f);
    c->setTrigger(true);
    coin->addComponent<Counter>();
  }
}

struct Level {
  TestWorld world;
  PhysicsSystem& physics = *world.engine().system<PhysicsSystem>();
  Level() {
    world.build(buildLevel);
    world.seconds(1);  // settle: props asleep, the car rolling
  }
};

// The same bodies, shapes, masses and joints in a world with no engine around it.
std::unique_ptr<b2World> copyOf(b2World& from) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  std::unordered_map<const b2Body*, b2Body*> bodies;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    def.awake = b->IsAwake();
    b2Body* copy = to->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.isSensor = f->IsSensor();
      copy->CreateFixture(&fd);
    }
    b2MassData m;
    b->GetMassData(&m);
    copy->SetMassData(&m);
    bodies[b] = copy;
  }
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
    auto* w = static_cast<b2WheelJoint*>(j);
    b2WheelJointDef def;
    def.bodyA = bodies.at(w->GetBodyA());
    def.bodyB = bodies.at(w->GetBodyB());
    def.localAnchorA = w->GetLocalAnchorA();
    def.localAnchorB = w->GetLocalAnchorB();
    def.localAxisA = w->GetLocalAxisA();
    def.enableMotor = w->IsMotorEnabled();
    def.motorSpeed = w->GetMotorSpeed();
    def.maxMotorTorque = w->GetMaxMotorTorque();
    def.stiffness = w->GetStiffness();
    def.damping = w->GetDamping();
    to->CreateJoint(&def);
  }
  return to;
}

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  Counter::events = 0;
  for (auto _ : state) {
    level.physics.afterFixedUpdate(kStep);
  }
  state.counters["events_per_step"] = double(Counter::events) / double(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Iterations(kSteps)->Repetitions(10)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

void BM_PlainBox2DStep(benchmark::State& state) {
  Level level;
  std::unique_ptr<b2World> plain = copyOf(level.physics.world());
  for (auto _ : state) plain->Step(kStep, 8, 3);
}
BENCHMARK(BM_PlainBox2DStep)->Iterations(kSteps)->Repetitions(10)->ComputeStatistics("min", fastest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
