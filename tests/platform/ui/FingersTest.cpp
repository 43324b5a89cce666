// A finger kept down while its button is hidden and shown again, and several fingers at once.
#include "UiFixture.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/EventTrigger.h"

namespace pf {
namespace {

struct FingersTest : UiFixture {
  std::vector<std::string> events;

  // A hold button that writes "<name> down" and "<name> up".
  Ref<GameObject> holdButton(const std::string& name, Vec2 position) {
    Ref<GameObject> obj = image(name, position);
    Ref<EventTrigger> trigger = obj->addComponent<EventTrigger>();
    trigger->down.push_back([this, name] { events.push_back(name + " down"); });
    trigger->up.push_back([this, name] { events.push_back(name + " up"); });
    return obj;
  }
  InputSystem& input() { return *world.engine().system<InputSystem>(); }
  void finger(int pointer, Vec2 canvasPoint, bool down) {
    Vec2 s = input().worldToScreen(at(canvasPoint));
    input().feedPointer(s.x, s.y, down, pointer);
    world.frames(1);
  }
  using Events = std::vector<std::string>;
};

TEST_F(FingersTest, AButtonShownAgainUnderAHeldFingerIsPressedAgain) {
  Ref<GameObject> gas = holdButton("Gas", {0, 0});
  world.press(at({0, 0}));
  gas->setActive(false);
  world.frames(5);
  gas->setActive(true);
  world.frames(2);
  EXPECT_EQ(events, (Events{"Gas down", "Gas down"})) << "no release while it was away";
  world.release();
  EXPECT_EQ(events, (Events{"Gas down", "Gas down", "Gas up"}));
}

// A finger put down where the button was while it was away, and kept there.
struct LooseCase {
  const char* name;
  bool takesHeldFinger;
  bool liftedFirst;
  std::vector<std::string> events;
};
const LooseCase kLooseCases[] = {
    {"a hold button that takes held fingers", true, false, {"Gas down", "Gas up"}},
    {"a plain hold button", false, false, {}},
    {"a finger lifted before the button is back", true, true, {}},
};

TEST_F(FingersTest, AHoldButtonShownUnderAFingerPutDownWhileItWasAwayTakesItIfItSaysSo) {
  for (const LooseCase& c : kLooseCases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Ref<GameObject> gas = holdButton("Gas", {0, 0});
    gas->getComponent<EventTrigger>()->pressedByHeldFinger = c.takesHeldFinger;
    gas->setActive(false);
    world.frames(1);
    world.press(at({0, 0}));
    world.frames(3);
    if (c.liftedFirst) world.release();
    gas->setActive(true);
    world.frames(2);
    if (!c.liftedFirst) world.release();
    world.frames(1);
    EXPECT_EQ(events, c.events);
    destroy(gas);
    world.frames(1);
  }
}

// A finger dragging something in the world that ends up over the button is not a press of it.
TEST_F(FingersTest, AFingerSlidFromEmptySpaceOntoAHoldButtonLeavesItAlone) {
  Ref<GameObject> gas = holdButton("Gas", {0, 0});
  gas->getComponent<EventTrigger>()->pressedByHeldFinger = true;
  world.press(at({0, 400}));
  world.moveTo(at({0, 0}));
  world.frames(2);
  world.release();
  EXPECT_TRUE(events.empty());
}

TEST_F(FingersTest, AFingerLiftedWhileTheButtonIsHiddenGetsNothingWhenItComesBack) {
  Ref<GameObject> gas = holdButton("Gas", {0, 0});
  world.press(at({0, 0}));
  gas->setActive(false);
  world.frames(2);
  world.release();
  gas->setActive(true);
  world.frames(2);
  EXPECT_EQ(events, (Events{"Gas down"}));
}

TEST_F(FingersTest, OnlyTheButtonTheFingerPressedIsPressedAgain) {
  Ref<GameObject> gas = holdButton("Gas", {0, 0});
  world.press(at({0, 0}));
  gas->setActive(false);
  holdButton("Panel", {0, 0});  // a new button appears where the finger is
  world.frames(2);
  world.moveTo(at({0, 400}));  // and the finger slides away before the old one is back
  gas->setActive(true);
  world.frames(2);
  world.release();
  EXPECT_EQ(events, (Events{"Gas down"}));
}

TEST_F(FingersTest, EachFingerPressesAndReleasesItsOwnButton) {
  holdButton("Gas", {300, 0});
  int jumps = 0;
  button("Jump", {-300, 0}, &jumps);
  world.press(at({300, 0}));  // the first finger holds gas
  finger(1, {-300, 0}, true);  // a second taps jump
  finger(1, {-300, 0}, false);
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(events, (Events{"Gas down"})) << "the first finger still holds";
  finger(2, {-300, 0}, true);  // a third finger, then the first lets go
  world.release();
  EXPECT_EQ(events, (Events{"Gas down", "Gas up"}));
  finger(2, {-300, 0}, false);
  EXPECT_EQ(jumps, 2);
}

TEST_F(FingersTest, FingersAfterTheFirstLeaveThePrimaryPointerAlone) {
  finger(1, {100, 100}, true);
  EXPECT_FALSE(input().pointerHeld());
  EXPECT_FALSE(input().pointerPressed());
  EXPECT_TRUE(input().touch(1).held);
  finger(1, {100, 100}, false);
  world.frames(1);
  EXPECT_TRUE(input().touches().empty());
  EXPECT_FALSE(input().touch(1).held);
}

}  // namespace
}  // namespace pf
