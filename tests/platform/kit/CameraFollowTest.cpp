/*
 * Checks how a camera with CameraFollow tracks an object it is never handed: the tests only tag
 * one "Player", and the component finds it. The goal is the target's position plus the offset,
 * held within the bounds. The camera starts on that goal, eases toward it afterwards and jumps
 * only when snap is called.
 */
#include "platform/kit/CameraFollow.h"

#include <gtest/gtest.h>

#include "platform/app/TestWorld.h"
#include "platform/render/Camera.h"

using namespace pf;

namespace {

struct CameraFollowFixture : ::testing::Test {
  void build(bool withTarget) {
    world.build([&] {
      auto cam = GameObject::create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().setLocalPosition({0, 0, -10});
      cam->addComponent<Camera>();
      follow = cam->addComponent<CameraFollow>();
      // With the target at (10, 4) the goal is (12, 5), the numbers the tests look for.
      follow->offset = {2, 1};
      if (withTarget) target = makeTarget();
    });
  }
  Ref<GameObject> makeTarget() {
    auto t = GameObject::create("Car");
    t->tag = "Player";
    t->transform().setPosition({10, 4, 0});
    return t;
  }
  Vec3 camPos() const { return follow->transform().position(); }

  TestWorld world;
  Ref<CameraFollow> follow;
  Ref<GameObject> target;
};

TEST_F(CameraFollowFixture, StartsOnTheTargetThenEasesAfterItKeepingItsDepth) {
  build(true);
  world.frames(1);
  EXPECT_FLOAT_EQ(camPos().x, 12);
  EXPECT_FLOAT_EQ(camPos().y, 5);
  target->transform().setPosition({20, 4, 0});
  world.frames(1);
  EXPECT_GT(camPos().x, 12);
  EXPECT_LT(camPos().x, 22) << "it eases, it does not jump";
  world.seconds(3);
  EXPECT_NEAR(camPos().x, 22, 0.01);
  EXPECT_NEAR(camPos().y, 5, 0.01);
  // Only x and y follow; z stays at the -10 given in build, although the target is at z = 0.
  EXPECT_FLOAT_EQ(camPos().z, -10);
}

TEST_F(CameraFollowFixture, StaysInsideItsBounds) {
  build(true);
  follow->boundsMin = {-5, -1};
  follow->boundsMax = {8, 2};
  world.seconds(3);
  // The goal (12, 5) lies beyond boundsMax, so the camera settles at (8, 2).
  EXPECT_NEAR(camPos().x, 8, 0.01);
  EXPECT_NEAR(camPos().y, 2, 0.01);
  target->transform().setPosition({-30, -30, 0});
  // Goes there without any frame: the goal (-28, -29) is held to boundsMin, (-5, -1).
  follow->snap();
  EXPECT_FLOAT_EQ(camPos().x, -5);
  EXPECT_FLOAT_EQ(camPos().y, -1);
}

TEST_F(CameraFollowFixture, SwitchedOffItLeavesTheCameraAlone) {
  build(true);
  world.frames(1);
  follow->setEnabled(false);
  target->transform().setPosition({30, 4, 0});
  world.seconds(1);
  EXPECT_FLOAT_EQ(camPos().x, 12);
  // Switched on again it picks up the target's present place, 30 + 2 = 32.
  follow->setEnabled(true);
  world.seconds(3);
  EXPECT_NEAR(camPos().x, 32, 0.01);
}

TEST_F(CameraFollowFixture, FindsATargetCreatedLaterByItsTag) {
  build(false);
  world.frames(5);
  EXPECT_FLOAT_EQ(camPos().x, 0);
  // The returned reference is not needed: the tag alone must lead the camera to the new object.
  makeTarget();
  world.seconds(3);
  EXPECT_NEAR(camPos().x, 12, 0.01);
}

}  // namespace
