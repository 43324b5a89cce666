/*
 * Plays keyframed clips in a simulated world and reads transforms and active flags back after a
 * counted number of frames. The Animation tests share a crane built in SetUp and start its clips
 * by name, while the Animator test builds its own world and relies on the component running by
 * itself. Expected values follow from frames divided by 60, interpolated between the neighbouring
 * keys.
 */
#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"

namespace pf::test {
namespace {

constexpr float kTol = 1e-3f;

// A crane: the root carries the animation; its child "Arm" holds "Hook".
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.build([&] {
      crane = GameObject::create("Crane");
      arm = GameObject::create("Arm", crane);
      hook = GameObject::create("Hook", arm);
      animation = crane->addComponent<Animation>();
      // Off so that nothing plays until a test calls play(); the checks for a stopped state depend
      // on it.
      animation->playAutomatically = false;
      AnimationClip lift{"lift", {}};
      // A key is {seconds, value}, and the path is relative to the object carrying the Animation.
      // At 1.5 s the arm is midway between (0, 2, 0) and (4, 2, 0), so at (2, 2, 0).
      lift.tracks.push_back({"Arm", AnimatedProperty::Position, {{0, {0, 0, 0}}, {1, {0, 2, 0}}, {2, {4, 2, 0}}}});
      lift.tracks.push_back({"Arm/Hook", AnimatedProperty::Rotation, {{0, {0, 0, 0}}, {2, {0, 0, 90}}}});
      lift.tracks.push_back({"Arm/Hook", AnimatedProperty::Scale, {{0, {1, 1, 1}}, {2, {3, 1, 1}}}});
      // The flag is carried in the first component: 1 is active, 0 inactive.
      lift.tracks.push_back({"Arm/Hook", AnimatedProperty::Active, {{0, {1, 0, 0}}, {1.5f, {0, 0, 0}}}});
      // Matches no child, so each test that plays this clip also requires the other tracks to work
      // despite it.
      lift.tracks.push_back({"NoSuchChild", AnimatedProperty::Position, {{0, {9, 9, 9}}}});
      animation->clips.push_back(lift);
      // An empty path targets the crane itself.
      animation->clips.push_back({"other", {{"", AnimatedProperty::Position, {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}}}}});
    });
  }

  void expectAt(Ref<GameObject> o, Vec3 p) {
    Vec3 got = o->transform().localPosition();
    EXPECT_NEAR(got.x, p.x, kTol);
    EXPECT_NEAR(got.y, p.y, kTol);
  }

  // Declared before the Refs, so it is destroyed after them.
  TestWorld world;
  Ref<GameObject> crane, arm, hook;
  Ref<Animation> animation;
};

TEST_F(AnimationTest, AClipMovesTheChildAlongItsKeysAndPlaysUntilItEnds) {
  ASSERT_TRUE(animation->play("lift"));
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_TRUE(animation->isPlaying("lift"));
  struct Step {
    int frames;  // since the previous step, at 1/60 s
    Vec3 arm;
    bool playing;
  } steps[] = {
      {30, {0, 1, 0}, true},   // 0.5 s: half way up
      {60, {2, 2, 0}, true},   // 1.5 s: half way across
      {29, {3.9333f, 2, 0}, true},
      {2, {4, 2, 0}, false},   // past 2 s: on the last key, and done
      {60, {4, 2, 0}, false},  // stays on it
  };
  // Steps add up: 30 + 60 + 29 = 119 frames is 1.9833 s, giving x = 4 x 0.9833 = 3.9333. Two more
  // frames land one past the end, so rounding in the summed time cannot decide the result.
  for (const auto& s : steps) {
    world.frames(s.frames);
    expectAt(arm, s.arm);
    EXPECT_EQ(animation->isPlaying(), s.playing);
  }
  // The hook went inactive at 1.5 s, yet must still reach its 2 s keys: tracks apply to inactive
  // objects too.
  EXPECT_NEAR(hook->transform().localEulerAngles().z, 90, kTol);
  EXPECT_NEAR(hook->transform().localScale().x, 3, kTol);
  EXPECT_FALSE(hook->activeSelf());
}

TEST_F(AnimationTest, RotationScaleAndActiveFollowTheirTracksMidway) {
  animation->play("lift");
  world.frames(60);  // 1 s
  EXPECT_NEAR(hook->transform().localEulerAngles().z, 45, kTol);
  EXPECT_NEAR(hook->transform().localScale().x, 2, kTol);
  EXPECT_TRUE(hook->activeSelf());  // the active flag holds until its key at 1.5 s
  world.frames(31);
  EXPECT_FALSE(hook->activeSelf());
}

TEST_F(AnimationTest, PlayStopAndUnknownClips) {
  EXPECT_FALSE(animation->play("nope"));
  EXPECT_FALSE(animation->isPlaying());
  animation->play("lift");
  world.frames(30);
  // Stopping leaves the pose reached at 0.5 s instead of resetting it.
  animation->stop();
  world.frames(30);
  expectAt(arm, {0, 1, 0});
  EXPECT_FALSE(animation->isPlaying());
  // Playing another clip starts it from its beginning.
  animation->play("other");
  EXPECT_FALSE(animation->isPlaying("lift"));
  world.frames(15);
  expectAt(crane, {0.5f, 0, 0});
}

TEST_F(AnimationTest, ADisabledAnimationHoldsAndPausedTimeHoldsIt) {
  animation->play("lift");
  world.frames(30);
  animation->setEnabled(false);
  world.frames(30);
  expectAt(arm, {0, 1, 0});
  animation->setEnabled(true);
  world.engine().timeScale = 0;  // clips run on game time
  world.frames(30);
  expectAt(arm, {0, 1, 0});
  world.engine().timeScale = 1;
  // Only now does the clip go from 0.5 s to 1 s. Had either hold counted, it would be at 1.5 s or
  // later, with the arm's x at 2 or more.
  world.frames(30);
  expectAt(arm, {0, 2, 0});
}

TEST_F(AnimationTest, ClipsTakenAwayWhilePlayingStopIt) {
  animation->play("lift");
  animation->clips = {};
  // The query by name must be false before a frame has run.
  EXPECT_FALSE(animation->isPlaying("lift"));
  world.frames(1);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheFirstClipWhenEnabled) {
  animation->setEnabled(false);
  animation->playAutomatically = true;
  animation->setEnabled(true);
  EXPECT_TRUE(animation->isPlaying("lift"));
}

TEST(Animator, LoopsWhileEnabledAndRestartsWhenEnabledAgain) {
  TestWorld world;
  Ref<GameObject> pump;
  Ref<Animator> animator;
  world.build([&] {
    pump = GameObject::create("Pump");
    animator = pump->addComponent<Animator>();
    // The trailing true makes the clip loop.
    animator->clip = {"pump", {{"", AnimatedProperty::Position, {{0, {0, 0, 0}}, {1, {1, 0, 0}}}}}, true};
  });
  struct Step {
    int frames;
    float x;
  } steps[] = {{15, 0.25f}, {60, 0.25f}, {30, 0.75f}, {150, 0.25f}};
  // Total time wraps at 1 s: 75 frames is 1.25 s, so x = 0.25, and 255 frames is 4.25 s, again
  // 0.25.
  for (const auto& s : steps) {
    world.frames(s.frames);
    EXPECT_NEAR(pump->transform().localPosition().x, s.x, kTol) << "after " << s.frames;
  }
  animator->setEnabled(false);
  world.frames(20);
  EXPECT_NEAR(pump->transform().localPosition().x, 0.25f, kTol);
  animator->setEnabled(true);
  // 6 frames from the start give 0.1; resuming from the held position would give 0.35.
  world.frames(6);
  EXPECT_NEAR(pump->transform().localPosition().x, 0.1f, kTol);
}

}  // namespace
}  // namespace pf::test
