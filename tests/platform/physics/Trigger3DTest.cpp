/*
 * Checks enter, stay and exit events between 3D box volumes, which need no body. The fixture puts
 * a trigger gate at x = 5 and a solid car at the origin, both with logs; tests move or change one
 * of them, run frames and compare what was logged. Event lists grow through a test, so later
 * checks repeat the earlier entries.
 */
#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"

namespace pf {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct VolumeLog : Script {
  std::vector<std::string> events;
  int stays = 0;
  void triggerEnter3D(BoxCollider& o) override { events.push_back("enter " + o.name()); }
  void triggerStay3D(BoxCollider&) override { ++stays; }
  void triggerExit3D(BoxCollider& o) override { events.push_back("exit " + o.name()); }
  // 2D contacts must not be mistaken for 3D ones.
  void triggerEnter(Collider2D& o) override { events.push_back("2d " + o.name()); }
};

class Trigger3DTest : public PhysicsTest {
 protected:
  Ref<GameObject> gate, car;
  Ref<BoxCollider> gateBox, carBox;
  Ref<VolumeLog> gateLog, carLog;

  void SetUp() override {
    world.build([&] {
      gate = object("Gate", {5, 0});
      gateBox = gate->addComponent<BoxCollider>();
      gateBox->isTrigger = true;
      gateBox->size = {1, 4, 1};
      gateLog = gate->addComponent<VolumeLog>();
      car = object("Car", {0, 0});
      carBox = car->addComponent<BoxCollider>();
      carBox->size = {2, 1, 1};
      carLog = car->addComponent<VolumeLog>();
    });
    // The facing sides are at 1 and 4.5, so these frames run with the pair apart and tests begin
    // with nothing reported.
    world.frames(3);
  }
  void carAt(float x, float y = 0) {
    car->transform().setPosition({x, y});
    // A frame at 60 fps is shorter than a 0.02 s step, so one frame might pass without a step; two
    // cannot.
    world.frames(2);
  }
};

TEST_F(Trigger3DTest, EntersStaysOncePerStepAndExits) {
  EXPECT_THAT(gateLog->events, IsEmpty());
  carAt(4.2f);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car"));
  EXPECT_THAT(carLog->events, ElementsAre("enter Gate"));
  int before = gateLog->stays;
  world.frames(6);  // five steps
  EXPECT_EQ(gateLog->stays - before, 5);
  carAt(9);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car", "exit Car"));
  EXPECT_THAT(carLog->events, ElementsAre("enter Gate", "exit Gate"));
}

TEST_F(Trigger3DTest, BoxesFollowScaleAndCentreButNotRotation) {
  // Half widths 1 + 0.5 reach 1.5 from the gate: 3.6 away is out until the car's box doubles.
  carAt(3.4f);
  EXPECT_THAT(gateLog->events, IsEmpty());
  // The centres are 5 - 3.4 = 1.6 apart; doubled, the car's half width is 2 and the reach 2.5.
  car->transform().setLocalScale({2, 1, 1});
  world.frames(2);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car"));
  car->transform().setLocalScale({1, 1, 1});
  world.frames(2);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car", "exit Car"));
  // The box centre moves to 3.9, which is 1.1 from the gate and within the normal reach of 1.5.
  carBox->center = {0.5f, 0, 0};
  world.frames(2);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car", "exit Car", "enter Car"));
  // Turned upright the box would be one unit wide and miss the gate; boxes stay world-aligned.
  car->transform().setEulerAngles({0, 0, 90});
  world.frames(2);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car", "exit Car", "enter Car"));
}

TEST_F(Trigger3DTest, DepthSeparatesBoxesThatMeetIn2D) {
  // Both boxes are 1 deep, so they meet up to 1 apart in z; here they are 3 apart while x and y
  // overlap.
  car->transform().setPosition({5, 0, 3});
  world.frames(2);
  EXPECT_THAT(gateLog->events, IsEmpty());
}

TEST_F(Trigger3DTest, TwoSolidBoxesReportNothing) {
  gateBox->isTrigger = false;
  carAt(5);
  EXPECT_THAT(gateLog->events, IsEmpty());
}

TEST_F(Trigger3DTest, LayersThatDoNotCollideReportNothing) {
  int box = Layers::nameToLayer("box");
  car->layer = box;
  Layers::setCollision(box, Layers::Default, false);
  carAt(5);
  // Put back before the check; no frame runs in between, so the log still shows only the time with
  // the layers apart.
  Layers::setCollision(box, Layers::Default, true);
  EXPECT_THAT(gateLog->events, IsEmpty());
}

TEST_F(Trigger3DTest, SwitchingOffOrDestroyingEndsThePair) {
  carAt(5);
  carBox->setEnabled(false);
  // No frame has run since the switch, so the exit has to be sent from within setEnabled.
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car", "exit Car"));
  carBox->setEnabled(true);
  world.frames(2);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car", "exit Car", "enter Car"));
  destroy(car);
  world.frames(1);
  EXPECT_THAT(gateLog->events, ElementsAre("enter Car", "exit Car", "enter Car", "exit Car"));
}

TEST_F(Trigger3DTest, Only3DVolumesMeet2DShapesNever) {
  world.build([&] {
    auto flat = object("Flat", {5, 0});
    body(flat, BodyType::Kinematic, 0);
    box(flat, {1, 1}, true);
  });
  world.frames(3);
  EXPECT_THAT(gateLog->events, IsEmpty());
}

TEST_F(Trigger3DTest, AFailingScriptDoesNotStopTheOtherSide) {
  struct Throws : Script {
    void triggerEnter3D(BoxCollider&) override { throw MissingReference("finish menu not set"); }
  };
  // The gate now has two scripts. The exception ends up in the log, and the car's own enter still
  // has to arrive.
  gate->addComponent<Throws>();
  carAt(5);
  EXPECT_THAT(carLog->events, ElementsAre("enter Gate"));
  EXPECT_TRUE(Log::contains("finish menu not set"));
}

}  // namespace
}  // namespace pf
