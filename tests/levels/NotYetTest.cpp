/*
 * Checks that a tool which is not yet available answers a press with a shake and a touch sound,
 * without acting. The answering component lies beside or beneath the real control, and which of
 * the two gets the press depends on whether the control accepts presses at that moment. One test
 * does this with interface images and the other with world colliders.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "levels/NotYet.h"
#include "platform/app/TestWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

class NotYetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world.build([&] {
      scenes::mainCamera();
      scenes::soundManager();
      auto ui = scenes::canvas("Canvas");
      auto b = scenes::button("Tool", ui, "btn_tool", {0, 0}, {140, 140}, [this] { clicks += 1; });
      button = b->gameObjectRef();
      auto waiting = createUIObject("NotYet", button, {140, 140});
      // Fully transparent and as large as the button, so it is unseen but can still receive a
      // press that the button's own image lets through.
      waiting->addComponent<Image>("", Color{1, 1, 1, 0});
      auto answer = waiting->addComponent<NotYet>();
      answer->shaken = button;
      answer->button = button->getComponent<Image>();
    });
    world.frames(1);
  }
  void setOpen(bool on) {
    // Only the image's readiness to take presses changes. The button stays visible and keeps its
    // click handler.
    button->getComponent<Image>()->raycastTarget = on;
    world.frames(1);
  }
  bool touchSounded() { return SoundManager::Instance->TouchSound->isPlaying(); }

  TestWorld world;
  Ref<GameObject> button;
  int clicks = 0;
};

// A button that is not open answers but does not act; once open it acts, and the answer stays out
// of its way.
TEST_F(NotYetFixture, AButtonWhoseTurnHasNotComeAnswersButDoesNotAct) {
  struct Case {
    bool open;
    int clicks;
    bool answered;
  };
  // `clicks` is a running total, so the third row still expects 1: the closed button added
  // nothing.
  for (Case c : {Case{false, 0, true}, Case{true, 1, false}, Case{false, 1, true}}) {
    // Silences an answer left from the row before, which would otherwise count for this one.
    SoundManager::Instance->TouchSound->stop();
    setOpen(c.open);
    world.tap(button);
    world.frames(2);
    EXPECT_EQ(clicks, c.clicks) << "open " << c.open;
    EXPECT_EQ(touchSounded(), c.answered) << "open " << c.open;
    // Read two frames after the tap, while the shake is under way. Half a second later the button
    // must be upright again, ready for the next row.
    if (c.answered) EXPECT_GT(std::abs(button->transform().localEulerAngles().z), 0.01);
    world.seconds(0.5);
    EXPECT_NEAR(button->transform().localEulerAngles().z, 0, 0.5);
  }
}

// On a world plate below a tool: the press reaches it only while the tool takes none.
TEST_F(NotYetFixture, APlateAnswersOnlyWhileItsToolTakesNoPresses) {
  Ref<GameObject> plate, tool;
  world.build([&] {
    plate = scenes::sprite("Plate", {}, "tool_plate", {3, 0, 0}, {1.4f, 1.4f}, 1);
    plate->addComponent<BoxCollider2D>()->setTrigger(true);
    plate->addComponent<NotYet>()->shaken = plate;
    // Centred on the plate and drawn above it (2 against 1), so both taps hit the same point and
    // only the tool's collider decides who gets them.
    tool = scenes::sprite("Tool", plate, "tool_plucker", {0, 0, 0}, {1, 1}, 2);
    tool->addComponent<BoxCollider2D>()->setTrigger(true);
  });
  world.frames(1);
  world.tap(Vec2{3, 0});
  EXPECT_FALSE(touchSounded());
  tool->getComponent<BoxCollider2D>()->setEnabled(false);
  world.tap(Vec2{3, 0});
  EXPECT_TRUE(touchSounded());
}

}  // namespace
