/*
 * Checks the player's side of driving: button calls that become controller input, button sizes and
 * sounds, and two rockets that take over the motor for a fixed time. The fixture builds a level
 * start that places a vehicle, waits until the input script has found that vehicle's controller,
 * and switches gravity off. Tests then call the input script directly and read the controller,
 * joint, buttons and flame at chosen moments. The last test uses a road instead and checks that an
 * overturned vehicle is set upright.
 */
#include "driving/CarInput.h"

#include <gtest/gtest.h>

#include "driving/CarController.h"
#include "driving/StartPoint.h"
#include "platform/app/TestWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "scenes/Prefabs.h"
#include "scenes/Vehicles.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

// A level in the sky: the placed vehicle never lands during a test, so only the input and the
// rockets move its motor.
struct CarInputFixture : ::testing::Test {
  void SetUp() override {
    world.build([&] {
      scenes::soundManager();
      auto ui = scenes::canvas("Canvas");
      brake = scenes::image("leftButton", ui, "btn_brake", {-500, -200}, {160, 160});
      gas = scenes::image("Rightutton", ui, "btn_gas", {500, -200}, {160, 160});
      auto start = GameObject::create("StartPoint");
      start->transform().setPosition({0, 200, 0});
      auto sp = start->addComponent<StartPoint>();
      sp->cars = {scenes::vehicleTemplate(0)};
      sp->leftButton = brake;
      sp->Rightutton = gas;
      input = GameObject::create("CarInput")->addComponent<CarInput>();
    });
    // The input script finds its controller between 0.25 and 0.35 s after the start, as the next
    // test shows, so a shorter wait could leave it empty.
    world.seconds(0.4);
    car = CarInput::Instance->carController;
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an empty
    // controller.
    ASSERT_TRUE(car);
    rb = car->gameObject().getComponent<Rigidbody2D>();
    rb->setGravityScale(0);  // holds it in the sky; the rockets set their own
  }

  SoundManager& sounds() { return *SoundManager::Instance; }
  // Found by its place among the body's children, so reordering the children of this vehicle
  // template breaks the rocket tests.
  Ref<GameObject> flame() { return car->gameObject().child(4); }
  float motor() { return car->motorWheel->motor().motorSpeed; }
  Vec3 scale(Ref<GameObject> b) { return b->transform().localScale(); }
  // Separate from being shown: late in the long flight the buttons are still hidden but already
  // marked to take touches.
  bool touchable(Ref<GameObject> b) { return b->getComponent<Image>()->raycastTarget; }

  TestWorld world;
  Ref<CarInput> input;
  Ref<CarController> car;
  Ref<Rigidbody2D> rb;
  Ref<GameObject> gas, brake;
};

TEST(CarInput, TheControllerIsFoundShortlyAfterTheStart) {
  TestWorld w;
  Ref<CarInput> late;
  w.build([&] {
    scenes::soundManager();
    auto start = GameObject::create("StartPoint")->addComponent<StartPoint>();
    start->cars = {scenes::vehicleTemplate(1)};
    late = GameObject::create("CarInput")->addComponent<CarInput>();
  });
  // Reads on both sides of the lookup, at 0.25 and 0.35 s, so a controller found too early fails
  // as well as one found too late.
  w.seconds(0.25);
  EXPECT_FALSE(late->carController);
  w.seconds(0.1);
  EXPECT_TRUE(late->carController);
}

TEST_F(CarInputFixture, ButtonsSetTheInputScaleTheButtonAndPlayTheirSounds) {
  input->Gas();
  EXPECT_EQ(car->HoriTemp, 1);
  EXPECT_TRUE(scale(gas) == Vec3(0.5f, 0.5f, 0.573f));
  EXPECT_TRUE(sounds().wrenchSound->isPlaying());

  // Gas has not been released here, so this also shows that the later press wins: the input goes
  // straight from 1 to -1.
  input->Brake();
  EXPECT_EQ(car->HoriTemp, -1);
  EXPECT_TRUE(scale(brake) == Vec3(0.9f, 0.9f, 1));

  // A single release covers both pedals. It puts each button back to its own resting size, 0.573
  // for gas and 1 for brake, and swaps the wrench sound for the petrol sound.
  input->ReleaseGasBrake();
  EXPECT_EQ(car->HoriTemp, 0);
  EXPECT_TRUE(scale(gas) == Vec3(0.573f, 0.573f, 0.573f));
  EXPECT_TRUE(scale(brake) == Vec3(1, 1, 1));
  EXPECT_FALSE(sounds().wrenchSound->isPlaying());
  EXPECT_TRUE(sounds().petrolSound->isPlaying());
}

TEST_F(CarInputFixture, GasAndReleaseGoOnWithoutTheirButtons) {
  // An empty button reference may cost the visual effect but not the input, which must still
  // become 1.
  StartPoint::Instance->Rightutton = {};
  EXPECT_NO_THROW(input->Gas());
  EXPECT_EQ(car->HoriTemp, 1);
  EXPECT_NO_THROW(input->ReleaseGasBrake());
}

// While a rocket burns, letting go must not end its gas input or start the motor's run-down. Only
// the button's look and the wrench sound react.
TEST_F(CarInputFixture, ReleasesDuringABoostReachNeitherTheControllerNorTheFuelSound) {
  input->isRocket = true;
  input->Gas();
  car->motorBack.motorSpeed = -900;
  input->ReleaseGasBrake();
  EXPECT_EQ(car->HoriTemp, 1);
  EXPECT_FALSE(sounds().petrolSound->isPlaying());
  EXPECT_FALSE(sounds().wrenchSound->isPlaying());
  EXPECT_TRUE(scale(gas) == Vec3(0.573f, 0.573f, 0.573f)) << "the button still looks released";
  input->isRocket = false;
  // Set by hand so that gas no longer eases the motor. In the air a released motor then keeps its
  // speed unless a run-down is at work.
  car->HoriTemp = 0;
  // Long enough for a run-down to begin. Its first division by 1.2 would turn -900 into -750,
  // which the limit of -800 catches even if the joint and the controller's record changed
  // together.
  world.seconds(1.5);
  EXPECT_NEAR(motor(), car->motorBack.motorSpeed, 0.01f);
  EXPECT_LT(motor(), -800) << "no run-down was started";
}

TEST_F(CarInputFixture, ShortRocketBurnsForASecondThenHandsBack) {
  input->rocket();
  EXPECT_TRUE(input->isRocket);
  EXPECT_TRUE(flame()->activeSelf());
  EXPECT_TRUE(flame()->getComponent<ParticleSystem>()->startColor == Color(1, 0, 0, 1));
  EXPECT_EQ(car->maxSpeed, 500);
  EXPECT_FLOAT_EQ(motor(), -3000);
  EXPECT_EQ(car->HoriTemp, 1);
  EXPECT_TRUE(sounds().startSound->isPlaying());

  // Just past the one second of burning, when flame, speed limit and input have all been handed
  // back while the motor still waits to be zeroed.
  world.seconds(1.05);
  EXPECT_FALSE(input->isRocket);
  EXPECT_FALSE(flame()->activeSelf());
  EXPECT_TRUE(flame()->getComponent<ParticleSystem>()->startColor == Color::black());
  EXPECT_EQ(car->maxSpeed, 4);
  EXPECT_EQ(car->HoriTemp, 0) << "the player presses gas again";
  EXPECT_TRUE(sounds().petrolSound->isPlaying());
  // Brings the total to 3.15 s, past the moment at three seconds when the motor is set to zero.
  world.seconds(2.1);
  EXPECT_FLOAT_EQ(motor(), 0) << "zeroed 3 s in, with no rocket running";
}

// The buttons take touches again a second before the flight ends and come back with its release,
// so that a finger held on the gas button drives on.
TEST_F(CarInputFixture, LongFlightAtEachOfItsTimes) {
  input->rocket2();
  // One row for each moment, in seconds since the launch. The moments lie well away from the
  // changes between them, so frame rounding cannot decide a check.
  struct Expect {
    double at;
    float maxSpeed, gravity;
    bool rocket, shown, touchable;
  } timeline[] = {
      {0.5, 55200, 0.5f, true, false, false}, {1.5, 50200, 0.5f, true, false, false},
      {2.5, 10200, 0.5f, true, false, false}, {5.5, 10200, 2.1f, true, false, true},
      {6.5, 4, 2.1f, false, true, true},
  };
  EXPECT_FLOAT_EQ(motor(), -2500);
  EXPECT_EQ(car->HoriTemp, 1);
  double now = 0;
  for (const Expect& e : timeline) {
    // The world takes a duration and not a point in time, so each row advances by the difference:
    // from 2.5 to 5.5 is three seconds.
    world.seconds(e.at - now);
    now = e.at;
    EXPECT_EQ(car->maxSpeed, e.maxSpeed) << "at " << e.at;
    // The fixture set this to zero, so 0.5 and 2.1 can only come from the flight itself.
    EXPECT_FLOAT_EQ(rb->gravityScale(), e.gravity) << "at " << e.at;
    EXPECT_EQ(input->isRocket, e.rocket) << "at " << e.at;
    EXPECT_EQ(gas->activeSelf(), e.shown) << "at " << e.at;
    EXPECT_EQ(brake->activeSelf(), e.shown) << "at " << e.at;
    EXPECT_EQ(touchable(gas), e.touchable) << "at " << e.at;
    EXPECT_EQ(touchable(brake), e.touchable) << "at " << e.at;
    EXPECT_EQ(flame()->activeSelf(), e.rocket) << "at " << e.at;
  }
  EXPECT_FLOAT_EQ(rb->mass(), 14);
  EXPECT_EQ(car->HoriTemp, 0);
  // Runs on to 9.5 s to show that no delayed change from the flight raises the speed limit again
  // after it was handed back.
  world.seconds(3);
  EXPECT_EQ(car->maxSpeed, 4);
}

TEST_F(CarInputFixture, LongFlightMotorIsBoostedAgainAtOneAndTwoSeconds) {
  input->rocket2();
  // The motor is read just before and just after each mark. A drop of that size within a tenth of
  // a second tells a fresh boost from the slow easing under gas.
  world.seconds(0.95);
  float before = motor();
  world.seconds(0.1);
  EXPECT_LT(motor(), before - 100) << "set back to -3000 at 1 s";
  world.seconds(0.9);
  before = motor();
  world.seconds(0.1);
  EXPECT_LT(motor(), before - 20) << "and at 2 s";
}

}  // namespace

namespace {

// The roof sensor meets the road only when the vehicle lies on its back; then the level start sets
// it upright again.
TEST(VehicleContacts, OnlyAVehicleOnItsBackIsRescued) {
  // The upright run is the control: without it, a level start that kept resetting each vehicle
  // would pass as a rescue.
  for (bool upsideDown : {false, true}) {
    TestWorld w;
    Ref<StartPoint> sp;
    w.build([&] {
      scenes::soundManager();
      auto road = GameObject::create("Road");
      road->tag = "Myground";
      road->transform().setPosition({0, -3, 0});
      road->addComponent<BoxCollider2D>()->setSize({100, 1});
      sp = GameObject::create("StartPoint")->addComponent<StartPoint>();
      sp->cars = {scenes::vehicleTemplate(2)};
      GameObject::create("CarInput")->addComponent<CarInput>();
    });
    // Turned over after the build has placed the vehicle but before any time runs, so it falls
    // onto its roof from the start point.
    if (upsideDown) sp->carBody()->transform().setRotation(Quat::euler({0, 0, 180}));
    w.seconds(2);
    // An angle of 350 is a tilt of only 10 degrees, so both ends of the circle count as upright,
    // while a vehicle still on its back reads about 180.
    float z = sp->carBody()->transform().eulerAngles().z;
    EXPECT_TRUE(z < 30 || z > 330) << (upsideDown ? "rescued" : "left alone") << ", tilted " << z;
    // The level start is at height 0 and the road's top at -2.5. A vehicle that was lifted again
    // and again would not have come to rest below its start.
    EXPECT_LT(sp->carBody()->transform().position().y, 0) << "back on the road, not lifted over and over";
  }
}

}  // namespace
