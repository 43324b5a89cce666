/*
 * Checks when 2D trigger pairs begin, continue and end, and which objects hear of it. The scenes
 * place objects by setting their transforms, run frames so that physics steps, and compare the
 * logs. A pair needs a body on at least one side and layers that may meet; taking either away, or
 * switching a collider off, ends it with an exit.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Layers.h"

namespace pf {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Anything but Kinematic reads Dynamic. Test names must be unique, so a further type in the suites
// needs a word of its own.
const char* typeName(BodyType t) { return t == BodyType::Kinematic ? "Kinematic" : "Dynamic"; }

// A trigger on a body, moved by setting its transform, over a static spot.
class TriggerScene : public PhysicsTest {
 protected:
  Ref<GameObject> tool, spot;
  Ref<ContactLog> toolLog, spotLog;

  // Gravity is 0 so that a dynamic tool stays where it is put and both body types can share the
  // tests. The closing frames run with tool and spot still 5 apart.
  void make(BodyType type) {
    world.build([&] {
      spot = object("Spot", {5, 0});
      box(spot, {1, 1});
      spotLog = log(spot);
      tool = object("Tool", {0, 0});
      body(tool, type, 0);
      circle(tool, 0.25f, true);
      toolLog = log(tool);
    });
    world.frames(3);
  }
  void moveOnto() {
    // The spot covers x 4.5 to 5.5, so the tool's centre lands inside it. Two frames are 0.033 s
    // and hold at least one 0.02 s step.
    tool->transform().setPosition({5.2f, 0.1f});
    world.frames(2);
  }
};

class MovedTrigger : public TriggerScene, public ::testing::WithParamInterface<BodyType> {
 protected:
  void SetUp() override { make(GetParam()); }
};

TEST_P(MovedTrigger, EntersStaysAndExitsWhenMovedAway) {
  world.frames(10);
  EXPECT_THAT(toolLog->events, IsEmpty());
  moveOnto();
  EXPECT_THAT(toolLog->events, ElementsAre("enter Spot"));
  EXPECT_THAT(spotLog->events, ElementsAre("enter Tool"));
  tool->transform().setPosition({9, 0});
  world.frames(2);
  EXPECT_THAT(toolLog->events, ElementsAre("enter Spot", "exit Spot"));
  EXPECT_THAT(spotLog->events, ElementsAre("enter Tool", "exit Tool"));
  EXPECT_GT(toolLog->stays, 0);
  EXPECT_EQ(toolLog->stays, spotLog->stays);
}

TEST_P(MovedTrigger, StaysOncePerPhysicsStep) {
  moveOnto();
  int before = toolLog->stays;
  world.frames(60);  // one second at 60 fps is 50 steps of 0.02 s
  EXPECT_EQ(toolLog->stays - before, 50);
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, MovedTrigger, ::testing::Values(BodyType::Kinematic, BodyType::Dynamic),
                         [](const auto& info) { return typeName(info.param); });

// Each way of switching a collider off ends the pair with an exit to the sides whose scripts run.
struct SwitchCase {
  const char* name;
  bool spotHears;  // the spot's scripts still run afterwards
};

class SwitchedOffTrigger : public TriggerScene,
                           public ::testing::WithParamInterface<std::tuple<BodyType, SwitchCase>> {
 protected:
  void SetUp() override { make(std::get<0>(GetParam())); }
  // The name serves as test name and as selector. One that matches no line changes nothing, and
  // the test then fails for want of an exit.
  void switchOff(std::string_view how) {
    if (how == "ToolColliderDisabled") tool->getComponent<Collider2D>()->setEnabled(false);
    if (how == "SpotColliderDisabled") spot->getComponent<Collider2D>()->setEnabled(false);
    if (how == "SpotDeactivated") spot->setActive(false);
    if (how == "SpotDestroyed") destroy(spot);
    // Without a body the tool is a bare collider like the spot, and two of those never form a
    // pair.
    if (how == "ToolBodyRemoved") destroy(Ref<Component>(tool->getComponent<Rigidbody2D>()));
  }
};

TEST_P(SwitchedOffTrigger, EndsThePairWithOneExit) {
  const SwitchCase& c = std::get<1>(GetParam());
  moveOnto();
  switchOff(c.name);
  world.frames(3);
  EXPECT_THAT(toolLog->events, ElementsAre("enter Spot", "exit Spot"));
  // A deactivated or destroyed spot is not asked: its scripts no longer run, so its log says
  // nothing about the pair.
  if (c.spotHears) EXPECT_THAT(spotLog->events, ElementsAre("enter Tool", "exit Tool"));
  int stays = toolLog->stays;
  world.frames(10);
  // Ten frames are about eight steps, enough to show a pair that was ended but still counted.
  EXPECT_EQ(toolLog->stays, stays);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffTrigger,
    ::testing::Combine(::testing::Values(BodyType::Kinematic, BodyType::Dynamic),
                       ::testing::Values(SwitchCase{"ToolColliderDisabled", true}, SwitchCase{"SpotColliderDisabled", true},
                                         SwitchCase{"SpotDeactivated", false}, SwitchCase{"SpotDestroyed", false},
                                         SwitchCase{"ToolBodyRemoved", true})),
    [](const auto& info) {
      return std::string(typeName(std::get<0>(info.param))) + std::get<1>(info.param).name;
    });

TEST_F(PhysicsTest, SpotMovedUnderARestingTriggerEntersAndExits) {
  Ref<GameObject> spot;
  Ref<ContactLog> toolLog;
  world.build([&] {
    auto tool = object("Tool", {0, 0});
    body(tool, BodyType::Dynamic, 0);
    box(tool, {1, 1}, true);
    toolLog = log(tool);
    spot = object("Spot", {5, 0});
    circle(spot, 0.3f);
  });
  world.seconds(2);  // the tool's body has gone to sleep
  // The spot has no body and the tool is at rest, so the new transform alone has to start the
  // pair.
  spot->transform().setPosition({0.2f, 0});
  world.frames(2);
  EXPECT_THAT(toolLog->events, ElementsAre("enter Spot"));
  int stays = toolLog->stays;
  world.seconds(1);
  EXPECT_EQ(toolLog->stays - stays, 50);
  spot->transform().setPosition({5, 0});
  world.frames(2);
  EXPECT_THAT(toolLog->events, ElementsAre("enter Spot", "exit Spot"));
}

TEST_F(PhysicsTest, CollidersWithoutRigidBodyNeverReport) {
  Ref<ContactLog> a, b;
  world.build([&] {
    auto x = object("A", {0, 0});
    box(x, {1, 1}, true);
    a = log(x);
    // Overlaps A, and both are triggers, so only the missing bodies keep them silent.
    auto y = object("B", {0.2f, 0});
    box(y, {1, 1}, true);
    b = log(y);
  });
  world.frames(10);
  EXPECT_THAT(a->events, IsEmpty());
  EXPECT_EQ(a->stays + b->stays, 0);
}

TEST_F(PhysicsTest, TriggerPairsFollowTheLayerMatrixAsLayersChange) {
  int ghost = Layers::add("TriggerTestGhost");
  Layers::setCollision(ghost, Layers::Default, false);
  Ref<GameObject> mover;
  Ref<ContactLog> spot;
  world.build([&] {
    auto s = object("Spot", {0, 0});
    box(s, {1, 1}, true);
    spot = log(s);
    mover = object("Mover", {0, 0});
    mover->layer = ghost;
    body(mover, BodyType::Kinematic);
    box(mover, {0.5f, 0.5f});
  });
  world.frames(5);
  EXPECT_THAT(spot->events, IsEmpty());
  // Nothing moves from here on; the change of layer alone has to start the pair, and the change
  // back has to end it.
  mover->layer = Layers::Default;
  world.frames(2);
  EXPECT_THAT(spot->events, ElementsAre("enter Mover"));
  mover->layer = ghost;
  world.frames(2);
  EXPECT_THAT(spot->events, ElementsAre("enter Mover", "exit Mover"));
}

TEST_F(PhysicsTest, ContactEventsReachTheBodyObjectAndDisabledScriptsButNotTheSameBody) {
  Ref<ContactLog> vehicleLog, sensorLog, spotLog;
  world.build([&] {
    auto vehicle = object("Vehicle", {0, 0});
    body(vehicle, BodyType::Kinematic);
    box(vehicle, {2, 1});
    vehicleLog = log(vehicle);
    auto sensor = object("Sensor", {0, 0}, vehicle);
    box(sensor, {0.5f, 0.5f}, true);  // overlaps the vehicle's own box: same body, never a pair
    sensorLog = log(sensor);
    // Contact events still reach a disabled script, as its log shows below.
    sensorLog->setEnabled(false);
    auto spot = object("Coin", {3, 0});
    circle(spot, 0.3f);
    spotLog = log(spot);
  });
  world.frames(5);
  EXPECT_THAT(vehicleLog->events, IsEmpty());
  // The sensor moves along as a child. The vehicle's own solid box then covers the coin too but
  // adds no event: the sensor's trigger reports to the sensor and to the object with the body,
  // while the coin is told the collider's name, Sensor.
  GameObject::find("Vehicle")->transform().setPosition({3, 0});
  world.frames(2);
  EXPECT_THAT(sensorLog->events, ElementsAre("enter Coin"));
  EXPECT_THAT(vehicleLog->events, ElementsAre("enter Coin"));
  EXPECT_THAT(spotLog->events, ElementsAre("enter Sensor"));
}

TEST_F(PhysicsTest, ScriptThatSwitchesItsOwnColliderOffInEnterGetsOneExit) {
  struct Switcher : ContactLog {
    void triggerEnter(Collider2D& o) override {
      // Recorded before the switch, so an exit sent while the collider goes off lands after its
      // enter.
      ContactLog::triggerEnter(o);
      gameObject().getComponent<Collider2D>()->setEnabled(false);
    }
  };
  Ref<Switcher> sw;
  Ref<ContactLog> a, b;
  world.build([&] {
    auto s = object("Spot", {0, 0});
    box(s, {1, 1}, true);
    sw = s->addComponent<Switcher>();
    auto x = object("X", {0.1f, 0});
    body(x, BodyType::Kinematic);
    box(x, {0.2f, 0.2f});
    a = log(x);
    auto y = object("Y", {-0.1f, 0});
    body(y, BodyType::Kinematic);
    box(y, {0.2f, 0.2f});
    b = log(y);
  });
  world.frames(5);
  // One enter and the exit of that pair; the bodies never heard an enter, so they get no exit either.
  ASSERT_EQ(sw->events.size(), 2u);
  // Either X or Y may come first. substr(6) drops "enter " and keeps the name, so "enter X" must
  // be followed by "exit X".
  EXPECT_EQ(sw->events[1], "exit " + sw->events[0].substr(6));
  EXPECT_THAT(a->events, IsEmpty());
  EXPECT_THAT(b->events, IsEmpty());
}

}  // namespace
}  // namespace pf
