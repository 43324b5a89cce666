/*
 * Checks that scripted pointer and key commands act on the scene as a press at an object's centre
 * would, and fail when something else is in the way. Each script goes through play, which loads
 * the pointer scene and runs the commands, the runner advancing the test world one frame per
 * callback. Buttons and the crate report into the shared counters g, which the tests compare with
 * the presses and frames the script asked for.
 */
#include <gtest/gtest.h>

#include "platform/app/AutomationRunner.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace pf;

namespace {

// The clicks come from UI buttons, the other counts from the Pressable in the world, so a press
// that reaches the wrong kind of target shows up in the wrong counter.
struct Counts {
  int clicks = 0, downs = 0, drags = 0, ups = 0, spaceFrames = 0;
};
Counts g;

// A world object that takes presses, and watches the space key.
struct Pressable : Script {
  void pointerDown() override { ++g.downs; }
  void pointerDrag() override { ++g.drags; }
  void pointerUp() override { ++g.ups; }
  // The bool adds 0 or 1, so the sum is the number of frames in which the key was held.
  void update() override { g.spaceFrames += Input::keyHeld("space"); }
};

Ref<GameObject> button(const char* name, Ref<GameObject> canvas, Vec2 at) {
  auto b = createUIObject(name, canvas, {200, 100}, at);
  b->addComponent<Image>("sprites/shape_square.svg");
  b->addComponent<Button>()->onClick.push_back([] { ++g.clicks; });
  return b;
}

// Buttons on an overlay canvas (one covered by a later sibling, one hidden), a pressable crate in
// the world and a picture without a collider.
void buildPointerScene() {
  // Everything a press can be aimed at has a fixed centre: the UI objects by canvas position, the
  // crate by world position.
  auto cam = GameObject::create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({0, 0, -10});
  cam->addComponent<Camera>();
  auto canvas = createCanvas("Canvas");
  button("Play", canvas, {-400, 200});
  button("Covered", canvas, {400, 200});
  // Same centre as "Covered" and larger than its 200 by 100, and created later, so it takes the
  // press at that button's centre.
  createUIObject("Cover", canvas, {300, 300}, {400, 200})->addComponent<Image>("sprites/shape_square.svg");
  button("Off", canvas, {0, 200})->setActive(false);
  auto crate = GameObject::create("Crate");
  crate->transform().setPosition({0, -3, 0});
  crate->addComponent<BoxCollider2D>();
  crate->addComponent<Pressable>();
  GameObject::create("Label", crate);
  GameObject::create("Backdrop")->transform().setPosition({5, -3, 0});
}

class Pointer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters are global and would otherwise carry over from an earlier test in the same
    // process.
    g = {};
    SceneManager::registerScene("pointer", buildPointerScene);
  }
  AutomationOutcome play(std::string_view text) {
    AutomationRunner runner([this] { world.frames(1); });
    return runner.run(parseAutomation(std::string("scene pointer\n").append(text), "p.play"));
  }
  TestWorld world;
};

// Three commands press the crate: the tap, the down that the later up ends, and the drag, which
// presses and releases by itself. That gives 3 downs and 3 ups. At 60 frames a second the 0.1 s
// move lasts 6 frames, the 0.25 s drag 15 and the 0.5 s key press 30.
TEST_F(Pointer, PressesReachButtonsAndCollidersAtTheirCentre) {
  AutomationOutcome out = play(
      "tap Play\n"
      "tap Crate\n"
      "down Crate\n"
      "frames 3\n"
      "moveto 2 -3 0.1\n"
      "up\n"
      "drag Crate 0 3 0.25\n"
      "key space 0.5\n");
  ASSERT_EQ(out.exitCode, 0) << out.message;
  EXPECT_EQ(g.clicks, 1);
  EXPECT_EQ(g.downs, 3);
  EXPECT_EQ(g.ups, 3);
  EXPECT_GE(g.drags, 3 + 6 + 15);  // held frames, the move and the drag
  EXPECT_EQ(g.spaceFrames, 30);
}

// Label has no collider and sits on the crate, so the press would land on its parent. Hitting the
// parent is not accepted as hitting the named child.
TEST_F(Pointer, APressThatWouldNotReachItsObjectFailsTheScript) {
  struct Case {
    const char* line;
    const char* found;
  } cases[] = {
      {"tap Off", "\"Off\" is inactive"},
      {"tap Covered", "lands on \"Cover\""},
      {"tap Backdrop", "nothing pressable at screen ("},
      {"down Crate/Label", "lands on \"Crate\""},
  };
  // Each case loads the scene afresh through play, but g is reset only in SetUp, so the final
  // check on clicks covers all the cases together.
  for (const Case& c : cases) {
    AutomationOutcome out = play(c.line);
    EXPECT_EQ(out.exitCode, 1) << c.line;
    EXPECT_NE(out.message.find(std::string("p.play:2: ") + c.line + ": "), std::string::npos) << out.message;
    EXPECT_NE(out.message.find(c.found), std::string::npos) << out.message;
  }
  EXPECT_EQ(g.clicks, 0);
}

}  // namespace
