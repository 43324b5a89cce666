// A held control steps once a frame from the press to the release; hidden, it ends the hold.
#include "UiFixture.h"

#include "platform/ui/HoldTrigger.h"

namespace pf {
namespace {

struct HoldTest : UiFixture {
  int steps = 0;
  Ref<GameObject> control;

  void SetUp() override {
    UiFixture::SetUp();
    control = image("Wrench", {0, 0});
    world.build([&] { control->addComponent<HoldTrigger>()->step = [this] { ++steps; }; });
  }
};

TEST_F(HoldTest, StepsEveryFrameWhileHeldAndStopsAtTheRelease) {
  world.press(at({0, 0}));
  world.frames(10);
  int held = steps;
  EXPECT_GE(held, 9);
  EXPECT_LE(held, 11);
  world.release();
  world.frames(10);
  EXPECT_LE(steps, held + 1);
}

TEST_F(HoldTest, APressBesideItDoesNothing) {
  world.press(at({400, 0}));
  world.frames(10);
  world.release();
  EXPECT_EQ(steps, 0);
}

TEST_F(HoldTest, LetGoWhileItIsHiddenItDoesNotStepWhenItComesBack) {
  world.press(at({0, 0}));
  world.frames(5);
  control->setActive(false);
  world.frames(2);
  world.release();
  world.frames(1);
  control->setActive(true);
  int before = steps;
  world.frames(10);
  EXPECT_EQ(steps, before);
}

}  // namespace
}  // namespace pf
