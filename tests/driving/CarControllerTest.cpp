/*
 * Checks how the car controller turns input into motor speed, body tilt, dust and engine pitch,
 * then drives each full vehicle template along a road. A Rig builds one small car, on a road or
 * high in the air, and runs its first frames. Tests then set the input or motor fields, advance by
 * counted physics steps where the motor is eased, and read the speed back from the wheel joint.
 * Forward drive is a negative motor speed, so gas lowers the value and braking raises it.
 */
#include "driving/CarController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CarFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "scenes/Vehicles.h"

using namespace pf;

namespace {

// Has to equal the world's physics step in seconds, or the speeds worked out below drift from the
// simulated ones.
constexpr float kStep = 0.02f;

// The motor after `n` steps easing from `from` toward `to` at `rate` per second.
float eased(float from, float to, float rate, int n) {
  // Each step covers a fixed share of the gap that is left. From 0 toward -500 at rate 1 that is
  // -10, then -19.8, and about -91.5 after ten steps.
  for (int i = 0; i < n; ++i) from += (to - from) * rate * kStep;
  return from;
}

// One fixture car in a world of its own, started and probed once.
struct Rig {
  explicit Rig(bool onGround) {
    world.build([&] { f = makeFixtureCar(onGround); });
    // Tests read the ground flag and the centre of mass right after construction, so the
    // controller needs these frames first.
    world.frames(2);
  }
  // Writes the controller's own motor record and the joint together, so the new speed can be read
  // without a physics step in between.
  void setMotor(float speed) {
    f.car->motorBack.motorSpeed = speed;
    f.joint->setMotor(f.car->motorBack);
  }
  void steps(int n) { f.steps(world, n); }

  // Declared before the car, so the car's references are released before the world is destroyed.
  TestWorld world;
  FixtureCar f;
};

// The car in the air has nothing within reach but its own colliders, so a grounded flag there
// would mean the probe had hit the car.
TEST(CarController, TheProbeFindsTheRoadButNotTheCarItself) {
  for (bool onGround : {true, false}) {
    Rig r(onGround);
    FixtureCar& car = r.f;
    EXPECT_EQ(car.car->isGrounded, onGround);
  }
}

TEST(CarController, RoadFartherThanGroundDistanceIsAir) {
  Rig r(true);
  FixtureCar& f = r.f;
  ASSERT_TRUE(f.car->isGrounded);
  // The fixture's road is centred at -1.5 and 1 thick, which puts its top at -1. A reach of 0.9
  // stops short of it.
  f.car->groundDistance = 0.9f;  // the road is 1 below the body
  r.world.frames(1);
  EXPECT_FALSE(f.car->isGrounded);
}

TEST(CarController, GasSpinsTheMotorTowardTheTargetOnTheGroundAndInTheAir) {
  for (bool onGround : {true, false}) {
    Rig r(onGround);
    FixtureCar& car = r.f;
    car.car->maxspeed222222222222 = 500;
    car.car->HoriTemp = 1;
    // Read from the joint and not assumed to be zero, because frames have already run.
    float start = car.motor();
    r.steps(10);
    EXPECT_NEAR(car.motor(), eased(start, -500, 1, 10), 0.01f) << (onGround ? "ground" : "air");
  }
}

TEST(CarController, GasAndBrakeTiltTheBodyInTheAir) {
  struct Case {
    float input;
    int sign;
  } cases[] = {{1, +1}, {-1, -1}, {0, 0}};
  for (const Case& c : cases) {
    Rig r(false);
    FixtureCar& car = r.f;
    car.car->HoriTemp = c.input;
    r.steps(10);
    float z = car.body->transform().eulerAngles().z;
    // Angles come back as 0 to 360, so a small backward tilt such as 350 has to become -10 before
    // its sign can be compared.
    if (z > 180) z -= 360;
    if (c.sign == 0)
      EXPECT_NEAR(z, 0, 0.5f);
    else
      EXPECT_GT(z * c.sign, 1) << "input " << c.input;
  }
}

// On the ground each step takes off 3 percent (rate 1.5 times 0.02), so -400 is about -295 after
// ten steps. In the air it must still be -400.
TEST(CarController, ReleasedTheMotorRunsDownOnlyOnTheGround) {
  for (bool onGround : {true, false}) {
    Rig r(onGround);
    FixtureCar& car = r.f;
    car.car->motorBack.motorSpeed = -400;
    car.car->HoriTemp = 0;
    r.steps(10);
    EXPECT_NEAR(car.motor(), onGround ? eased(-400, 0, 1.5f, 10) : -400, 0.01f) << (onGround ? "ground" : "air");
  }
}

// The car rolls at about 6. Under a limit of 14 the brake eases toward +300, so the first step
// goes from -200 to -190. Over a limit of 2 it eases toward 0 at three times the rate, from -200
// to -188.
TEST(CarController, BrakeRunsDownAboveMaxSpeedAndReversesBelowIt) {
  struct Case {
    float maxSpeed;
    float target, rate;
  } cases[] = {{14, 300, 1}, {2, 0, 3}};
  for (const Case& c : cases) {
    Rig r(true);
    FixtureCar& car = r.f;
    car.car->maxSpeed = c.maxSpeed;
    car.car->motorBack.motorSpeed = -200;
    car.car->HoriTemp = -1;
    car.rb->setVelocity({6, 0});
    r.world.frames(1);  // the speed is taken after a frame
    // Taken after the frame above, which may already have made a physics step and moved the motor.
    float from = car.motor();
    r.steps(5);
    ASSERT_GT(car.rb->velocity().length(), 2) << "still rolling faster than the lower limit";
    EXPECT_NEAR(car.motor(), eased(from, c.target, c.rate, 5), 0.5f) << "maxSpeed " << c.maxSpeed;
  }
}

TEST(CarController, BrakeInTheAirLeavesTheMotorAlone) {
  Rig r(false);
  FixtureCar& f = r.f;
  f.car->motorBack.motorSpeed = -200;
  f.car->HoriTemp = -1;
  r.steps(10);
  EXPECT_FLOAT_EQ(f.motor(), -200);
}

// The sign follows the input and not the direction of travel: the car rolls forward in both
// halves, yet reads negative under the brake and positive once it is let go.
TEST(CarController, SpeedIsNegativeWhileBraking) {
  Rig r(true);
  FixtureCar& f = r.f;
  f.rb->setVelocity({3, 0});
  f.car->HoriTemp = -1;
  r.world.frames(1);
  EXPECT_LT(f.car->speed, -1);
  f.car->HoriTemp = 0;
  r.world.frames(1);
  EXPECT_GT(f.car->speed, 1);
}

TEST(CarController, DustOnlyUnderGasOnTheGroundWhenSlow) {
  struct Case {
    bool onGround;
    float input;
    float velocity;
    bool before, after;
  } cases[] = {
      {true, 1, 0, false, true},    // digging in
      {true, 1, 6, true, false},    // rolling fast
      {false, 1, 0, true, false},   // in the air
      {true, -1, 0, true, true},    // brake keeps what it had
      {true, -1, 0, false, false},
      {true, 0, 0, true, true},     // so does a release
  };
  for (const Case& c : cases) {
    Rig r(c.onGround);
    FixtureCar& car = r.f;
    // Where the step must switch the dust, it starts in the opposite state. Where the step must
    // leave it alone, both states are tried under the brake.
    car.dust->emissionEnabled = c.before;
    car.rb->setVelocity({c.velocity, 0});
    r.world.frames(1);  // the speed is taken after a frame
    car.car->HoriTemp = c.input;
    r.steps(1);
    EXPECT_EQ(car.dust->emissionEnabled, c.after) << "ground " << c.onGround << " input " << c.input << " v "
                                                  << c.velocity;
    // The fixture's dust is not a child of the car, so it sits at the marker only if the
    // controller put it there.
    if (c.after && c.input > 0) {
      EXPECT_NEAR(car.dust->transform().position().x, car.car->particlePosition->transform().position().x, 0.05);
    }
  }
}

TEST(CarController, AMissingDustEffectDoesNotStopTheStep) {
  Rig r(true);
  FixtureCar& f = r.f;
  f.car->wheelParticle = {};
  f.car->HoriTemp = 1;
  // Cleared here so that only messages from the five steps are counted.
  Log::clear();
  r.steps(5);
  EXPECT_LT(f.motor(), -20);
  EXPECT_EQ(Log::errorCount(), 0u);
}

// In the air the physics step leaves a released motor alone, so only the run-down moves it.
TEST(CarController, TwoReleasesWithinTheWaitLeaveOneRunDown) {
  Rig r(false);
  FixtureCar& f = r.f;
  r.setMotor(-1000);
  f.car->GasBrakeRelease();
  r.world.seconds(0.5);
  // Has to cancel the first run-down and begin the wait again. If both ran on, the motor would be
  // divided twice as often.
  f.car->GasBrakeRelease();
  r.world.seconds(0.6);  // 1.1 s after the first release
  EXPECT_FLOAT_EQ(f.motor(), -1000) << "the first run-down was stopped";
  // Now 0.75 s after the second release: one division by 1.2 has been made, giving about -833.
  r.world.seconds(0.15);
  EXPECT_NEAR(f.motor(), -1000 / 1.2f, 0.01f);
  // Four more divisions have followed in 0.8 s, about one every 0.2 s, which leaves about -402.
  // The next change sets the motor to zero instead of dividing again.
  r.world.seconds(0.8);
  EXPECT_NEAR(f.motor(), -1000 / std::pow(1.2f, 5.f), 0.01f);
  r.world.seconds(0.2);
  EXPECT_FLOAT_EQ(f.motor(), 0);
}

// With no key pressed the axis reads zero. Off mobile that zero replaces the input of 1, while on
// mobile the input set by the buttons stays.
TEST(CarController, TheAxisOverridesTheButtonsUnlessMobile) {
  struct Case {
    bool mobile;
    float after;
  } cases[] = {{false, 0}, {true, 1}};
  for (const Case& c : cases) {
    Rig r(true);
    FixtureCar& car = r.f;
    car.car->isMobile = c.mobile;
    car.car->HoriTemp = 1;
    r.steps(1);
    EXPECT_EQ(car.car->HoriTemp, c.after) << "mobile " << c.mobile;
  }
}

TEST(CarController, TheRightKeyDrivesEvenWhenTheButtonsHoldTheInput) {
  Rig r(true);
  FixtureCar& f = r.f;
  r.world.holdKey("right", 0.5);
  EXPECT_LT(f.motor(), -5);
  // The fixture car is in mobile mode, so the key must drive the motor without being written into
  // the buttons' input.
  EXPECT_EQ(f.car->HoriTemp, 0);
}

TEST(CarController, EnginePitchFollowsTheInput) {
  Rig r(true);
  FixtureCar& f = r.f;
  auto engine = f.body->getComponent<AudioSource>();
  f.car->HoriTemp = 1;
  r.world.seconds(2);
  EXPECT_NEAR(engine->pitch(), 2.4f, 0.01f);
  f.car->HoriTemp = 0;
  r.world.seconds(2);
  EXPECT_NEAR(engine->pitch(), 1, 0.01f);
}

TEST(CarController, BoostersSetTheMotorAtOnceAndZeroItLater) {
  struct Case {
    void (CarController::*boost)();
    float first;
    double zeroAt;
  } cases[] = {{&CarController::Booster, -2500, 6}, {&CarController::Booster2, -3000, 3}};
  for (const Case& c : cases) {
    // In the air, because on the ground a released motor runs down by itself and would hide the
    // moment the booster zeroes it.
    Rig r(false);
    FixtureCar& car = r.f;
    ((*car.car).*c.boost)();
    EXPECT_FLOAT_EQ(car.motor(), c.first);
    // Reads 0.1 s before and 0.1 s after the expected time, so zeroing too early fails as well as
    // too late.
    r.world.seconds(c.zeroAt - 0.1);
    EXPECT_LT(car.motor(), -2000);
    r.world.seconds(0.2);
    EXPECT_FLOAT_EQ(car.motor(), 0);
  }
}

TEST(CarController, CentreOfMassComesFromTheMarker) {
  Rig r(true);
  FixtureCar& f = r.f;
  Vec2 com = f.rb->centerOfMass();
  EXPECT_NEAR(com.x, 0.2f, 1e-4);
  EXPECT_NEAR(com.y, -0.3f, 1e-4);
}

// Every template: its own colliders never ground it, and the road under its wheels does.
TEST(VehicleTemplates, StandOnTheRoadAndDriveForward) {
  for (int i = 0; i < scenes::kVehicleCount; ++i) {
    TestWorld w;
    Ref<GameObject> v;
    w.build([&] {
      auto road = GameObject::create("Road");
      // Puts the road's top at -1.5, below the spawn point, so each vehicle first drops. The
      // second that follows lets it settle.
      road->transform().setPosition({0, -2, 0});
      road->addComponent<BoxCollider2D>()->setSize({400, 1});
      v = instantiate(scenes::vehicleTemplate(i), {0, 0, 0}, {});
    });
    w.seconds(1);
    // The controller sits on the first child, so position and tilt are read from that body and not
    // from the root.
    auto car = v->child(0)->getComponent<CarController>();
    EXPECT_TRUE(car->isGrounded) << i;
    float x0 = v->child(0)->transform().position().x;
    car->HoriTemp = 1;
    car->maxspeed222222222222 = 1000;
    w.seconds(3);
    EXPECT_GT(v->child(0)->transform().position().x - x0, 3) << "vehicle " << i;
    // Upright lies at the wrap from 360 to 0, so a tilt of -10 reads as 350 and the limit of 45
    // degrees needs a check on each side.
    float z = v->child(0)->transform().eulerAngles().z;
    EXPECT_TRUE(z < 45 || z > 315) << "vehicle " << i << " stays on its wheels, tilted " << z;
  }
}

// Tries an index that is too large and a negative one, and both must throw instead of returning
// some vehicle.
TEST(VehicleTemplates, AnUnknownIndexIsRefused) {
  EXPECT_THROW(scenes::vehicleTemplate(6), IndexOutOfRange);
  EXPECT_THROW(scenes::vehicleTemplate(-1), IndexOutOfRange);
}

}  // namespace
