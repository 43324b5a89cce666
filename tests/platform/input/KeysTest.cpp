/*
 * Feeds key and pointer events into a one-object world and checks what scripts read from Input in
 * the frames that follow. A Watcher script turns each update into one string of flags, so a test
 * can compare a run of frames as a list. The axis tests read the smoothed value after a set number
 * of frames instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace pf {
namespace {

// What a script sees of the input in each frame's update.
struct Watcher : Script {
  std::string key = "space";
  // One entry per update, in frame order; an empty string is a frame in which no flag was set.
  std::vector<std::string> seen;
  void update() override {
    std::string s;
    if (Input::keyPressed(key)) s += "pressed ";
    if (Input::keyHeld(key)) s += "held ";
    if (Input::keyReleased(key)) s += "released ";
    if (Input::pointerPressed()) s += "ptr-pressed ";
    if (Input::pointerHeld()) s += "ptr-held ";
    if (Input::pointerReleased()) s += "ptr-released ";
    seen.push_back(s);
  }
};

class KeysTest : public ::testing::Test {
 protected:
  TestWorld world;
  Ref<Watcher> watcher;
  void SetUp() override {
    world.build([&] { watcher = GameObject::create("W")->addComponent<Watcher>(); });
    // The first frame runs here and its entry is dropped, so seen starts with the first frame the
    // test itself runs.
    world.frames(1);
    watcher->seen.clear();
  }
  InputSystem& input() { return *world.engine().system<InputSystem>(); }
};

TEST_F(KeysTest, KeysAndPointerAreDownHeldAndUpInTheRightFrames) {
  input().feedKey("Space", true);  // names are not case-sensitive
  world.frames(2);
  input().feedKey("space", false);
  world.frames(2);
  // press and release each run a frame of their own: with the 2 + 2 + 1 frames asked for, that
  // gives the 7 entries.
  world.press({0, 0});
  world.frames(1);
  world.release();
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"pressed held ", "held ", "released ", "", "ptr-pressed ptr-held ",
                                                      "ptr-held ", "ptr-released "}));
}

TEST_F(KeysTest, PressAndReleaseWithinOneFrameAreBothSeen) {
  input().feedKey("space", true);
  input().feedKey("space", false);
  world.frames(1);
  // No "held": by the time of the update the key is up again.
  EXPECT_EQ(watcher->seen.back(), "pressed released ");
}

TEST_F(KeysTest, HorizontalAxisMovesAboutThreeUnitsPerSecondEachWay) {
  struct Step {
    const char* keys;  // held during the frames
    int frames;
    float axis;
  };
  const Step steps[] = {
      {"right", 10, 0.5f},  // 10/60 s at 3 per second
      {"right", 20, 1.0f},  // capped
      {"", 10, 0.5f},       // back toward rest at the same speed
      {"a", 1, -0.05f},     // the other way starts from rest
      {"a d", 5, 0.0f},     // both ways cancel and it settles back
      {"left", 60, -1.0f},
  };
  std::string held;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    // A substring search is enough as no key name here is part of another. All four keys are fed
    // at each step, so those of the step before are let go.
    for (const char* k : {"left", "right", "a", "d"}) input().feedKey(k, std::string(s.keys).find(k) != std::string::npos);
    world.frames(s.frames);
    // One frame moves the axis by 3 / 60 = 0.05. Pressing "a" at 0.5 gives -0.05 and not 0.45: the
    // value drops to 0 first.
    EXPECT_NEAR(Input::getAxis("Horizontal"), s.axis, 1e-4);
  }
}

TEST_F(KeysTest, UnknownAxisIsAnError) { EXPECT_THROW(Input::getAxis("Vertical"), std::invalid_argument); }

TEST_F(KeysTest, HoldKeyHelperHoldsForTheTimeGiven) {
  world.holdKey("right", 0.1);
  EXPECT_FALSE(Input::keyHeld("right"));
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0.25f, 1e-4);  // 6 frames up, 1 frame back
}

}  // namespace
}  // namespace pf
