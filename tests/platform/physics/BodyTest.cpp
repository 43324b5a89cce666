/*
 * Checks the link between game objects and their physics bodies: changes made by scripts must
 * reach the simulation, and simulated poses must come back to the transforms. Physics advances in
 * steps of 0.02 s while frames last 1/60 s, so the tests count frames to get a known number of
 * steps or run seconds until things settle. Contacts are recorded by ContactLog scripts, and the
 * wheel tests join several bodies into a car.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/Layers.h"
#include "platform/physics/WheelJoint2D.h"

namespace pf {
namespace {

using ::testing::ElementsAre;

TEST_F(PhysicsTest, RunTimeChangesTakeEffectAtTheNextStep) {
  Ref<Rigidbody2D> rb;
  world.build([&] {
    auto o = object("Crate", {0, 10});
    rb = body(o, BodyType::Dynamic, 0);
    box(o, {1, 1});
  });
  // 6 / 60 = 0.1 s holds 5 steps of 0.02 s. Two frames hold 1.67 steps, so one or two fall into
  // them depending on where they start: changing a frame count here shifts the checks after it.
  world.frames(6);  // 5 steps
  EXPECT_EQ(rb->velocity().y, 0);

  rb->setGravityScale(2);
  world.frames(2);  // one step
  // One step adds gravity * scale * 0.02 to the velocity, with no share of the earlier steps at
  // scale 0.
  EXPECT_NEAR(rb->velocity().y, 2 * PhysicsSystem::kGravity * 0.02f, 1e-4);

  rb->setBodyType(BodyType::Static);
  world.frames(2);
  // Taken after the change has had its step; from here on the body must not move at all.
  Vec3 held = rb->transform().position();
  world.frames(12);
  EXPECT_EQ(rb->transform().position(), held);

  rb->setBodyType(BodyType::Dynamic);
  rb->setGravityScale(0);
  rb->setMass(4);
  world.frames(1);  // the frame after a step starts none
  rb->addForce({8, 0});
  world.frames(2);
  // A force acts through the step: 8 / 4 * 0.02 = 0.04.
  EXPECT_NEAR(rb->velocity().x, 8.0f / 4 * 0.02f, 1e-5);
  rb->setMass(1);
  rb->addForce({8, 0}, ForceMode2D::Impulse);
  // An impulse changes the velocity at once, without a step and without the 0.02: 8 / 1 is added
  // to the 0.04.
  EXPECT_NEAR(rb->velocity().x, 8.0f / 4 * 0.02f + 8.0f, 1e-4);
}

TEST_F(PhysicsTest, BadMassIsRefusedAndTheOldOneKept) {
  Ref<Rigidbody2D> rb;
  world.build([&] { rb = body(object("Crate", {0, 0}), BodyType::Dynamic); });
  // NAN needs its own case, since comparing it with 0 is false either way and a plain "<= 0" would
  // let it through.
  for (float bad : {0.0f, -3.0f, NAN}) {
    rb->setMass(bad);
    EXPECT_EQ(rb->mass(), 1);
  }
  EXPECT_TRUE(Log::contains("mass must be a positive number"));
}

TEST_F(PhysicsTest, CentreOfMassIsKeptThroughShapeChanges) {
  Ref<Rigidbody2D> rb;
  world.build([&] {
    auto o = object("Car", {0, 0});
    rb = body(o, BodyType::Dynamic, 0);
    // Set before the collider exists. The box added next, and the wider one later, would put the
    // centre at their own middle if mass were simply computed anew from the shapes.
    rb->setCenterOfMass({0.5f, -0.25f});
    box(o, {2, 1});
  });
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5);
  EXPECT_NEAR(rb->centerOfMass().y, -0.25f, 1e-5);
  rb->gameObject().getComponent<BoxCollider2D>()->setSize({4, 1});
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5);
}

TEST_F(PhysicsTest, FallingBodyCollidesOnceAndWritesItsPoseBack) {
  Ref<ContactLog> crate, floor;
  Ref<GameObject> c;
  world.build([&] {
    floor = log(ground(0));
    c = object("Crate", {0, 2});
    body(c, BodyType::Dynamic);
    box(c, {1, 1});
    crate = log(c);
  });
  world.seconds(2);
  // Exactly one entry on each side, although the two stay in contact for the rest of the time.
  EXPECT_THAT(crate->events, ElementsAre("collision Ground"));
  EXPECT_THAT(floor->events, ElementsAre("collision Crate"));
  EXPECT_NEAR(c->transform().position().y, 0.5f, 0.02f);  // resting on the floor
  const Collision2D& hit = crate->collisions.at(0);
  // otherCollider is the receiver's own collider, here the crate's, whereas rigidbody belongs to
  // the object it hit.
  EXPECT_EQ(hit.otherCollider.get(), c->getComponent<Collider2D>().get());
  EXPECT_FALSE(hit.rigidbody);  // the floor has none
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].y, 0, 0.05f);
  EXPECT_GT(hit.relativeVelocity.y, 1);  // the floor rises toward the falling crate
  // The velocity is that of the other object relative to the receiver, so the two sides see
  // opposite signs.
  EXPECT_LT(floor->collisions.at(0).relativeVelocity.y, -1);
}

TEST_F(PhysicsTest, BodyMovedByScriptOrCarrierIsWhereItsObjectIs) {
  Ref<GameObject> crane, load, free;
  world.build([&] {
    ground(-5);
    crane = object("Crane", {0, 3});
    load = object("Load", {0, 2}, crane);
    body(load, BodyType::Dynamic, 0);
    box(load, {1, 1});
    free = object("Free", {5, 0});
    body(free, BodyType::Dynamic, 0);
    box(free, {1, 1});
  });
  for (int i = 1; i <= 30; ++i) {
    // Moves only the parent. The load's body has to go along and must not write its old place back
    // over it: after 30 frames both are at x = 3 and the local x is still 0.
    crane->transform().setPosition({0.1f * i, 3});
    world.frames(1);
  }
  EXPECT_NEAR(load->transform().position().x, 3.0f, 1e-4);
  EXPECT_NEAR(load->transform().localPosition().x, 0, 1e-4);
  free->transform().setPosition({-7, 1});
  world.frames(2);
  EXPECT_NEAR(free->transform().position().x, -7, 1e-4);
  // Looks the object up through physics, so the collider must have moved with the transform.
  auto hit = Physics2D::overlapPoint({-7, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name(), "Free");
}

// A right-facing car: body with a driven rear wheel and a free front wheel on a flat floor. The
// wheels are roots or children of the car body (then both write their pose back each step).
struct Drive {
  const char* name;
  float motorSpeed;
  // +1 for right, -1 for left; multiplied with the distance covered, it lets one check serve both
  // ways.
  int direction;
  bool wheelsUnderCar;
};

class WheelMotor : public PhysicsTest, public ::testing::WithParamInterface<Drive> {};

TEST_P(WheelMotor, RollsTheCarTheWayOfTheMotor) {
  Ref<GameObject> car;
  std::vector<Ref<GameObject>> wheels;
  world.build([&] {
    ground(0);
    car = object("Car", {0, 1});
    body(car, BodyType::Dynamic)->setMass(2);
    box(car, {2, 0.5f});
    for (float x : {-0.8f, 0.8f}) {
      auto wheel = object("Wheel", {x, 0.4f}, GetParam().wheelsUnderCar ? car : Ref<GameObject>());
      auto rb = body(wheel, BodyType::Dynamic);
      // Centre height and radius are both 0.4, so the wheels start just touching the floor.
      circle(wheel, 0.4f);
      auto joint = car->addComponent<WheelJoint2D>();
      joint->setConnectedBody(rb);
      // Only the rear wheel is driven; the front one rolls freely on its joint.
      if (x < 0) {
        joint->setUseMotor(true);
        joint->setMotor({GetParam().motorSpeed, 10000});
      }
      wheels.push_back(wheel);
    }
  });
  world.seconds(2);
  Vec3 at = car->transform().position();
  EXPECT_GT(at.x * GetParam().direction, 1.0f);
  EXPECT_GT(at.y, 0.5f);  // still on its wheels
  for (auto& w : wheels) {
    EXPECT_NEAR(w->transform().position().y, 0.4f, 0.05f);
    // If a wheel under the car took on the car's movement on top of its own body's, it would drift
    // away from the 0.8 it was mounted at.
    EXPECT_NEAR(std::fabs(w->transform().position().x - at.x), 0.8f, 0.02f);  // where its body is
  }
}

// A negative motor speed drives the car to the right, a positive one to the left. The third case
// repeats the first with the wheels as children.
INSTANTIATE_TEST_SUITE_P(Motors, WheelMotor,
                         ::testing::Values(Drive{"Forward", -300, +1, false}, Drive{"Backward", 300, -1, false},
                                           Drive{"ForwardWheelsUnderCar", -300, +1, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, LayerChangeEndsSolidContact) {
  int ghost = Layers::add("BodyTestGhost");
  Layers::setCollision(ghost, Layers::Default, false);
  Ref<GameObject> crate;
  world.build([&] {
    ground(0);
    crate = object("Crate", {0, 0.5f});
    body(crate, BodyType::Dynamic);
    box(crate, {1, 1});
  });
  world.seconds(1);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  // The crate has been resting for a while, so the contact that already exists has to end;
  // filtering new contacts would not be enough.
  crate->layer = ghost;
  world.seconds(1);
  EXPECT_LT(crate->transform().position().y, -1.0f);  // fell through the floor
}

TEST_F(PhysicsTest, WheelJointWaitsForItsBodiesAndFollowsThem) {
  Ref<GameObject> wheel;
  Ref<WheelJoint2D> joint;
  world.build([&] {
    auto car = object("Car", {0, 5});
    body(car, BodyType::Kinematic);
    joint = car->addComponent<WheelJoint2D>();
    wheel = object("Wheel", {0, 4});
    // Has a collider but no body yet, so the joint cannot be made at this point.
    circle(wheel, 0.3f);
  });
  world.frames(3);  // no connected body yet: nothing happens, nothing breaks
  joint->setConnectedBody(body(wheel, BodyType::Dynamic));
  world.seconds(1);
  EXPECT_LT(wheel->transform().position().y, 4.0f);  // hangs on its spring below the car
  // The lower bound tells a wheel held by the joint from one that simply falls.
  EXPECT_GT(wheel->transform().position().y, 2.0f);
  wheel->setActive(false);
  world.frames(3);
  // The joint has to hold again after the wheel was away, without setConnectedBody being called a
  // second time.
  wheel->setActive(true);
  world.seconds(1);
  EXPECT_GT(wheel->transform().position().y, 2.0f);
}

}  // namespace
}  // namespace pf
