/*
 * Checks two small behaviours: one shows an object's own picture and its child's by turns, the
 * other plays a sound when the tyre meets certain tags. The first is tested by stepping the clock,
 * through a pause and through hiding; the second lets physics report a real overlap.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/TyreController.h"
#include "levels/chain.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Prefabs.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

// ---------------------------------------------------------------- chain

class Flip : public ::testing::Test {
 protected:
  // The child is made before chain is added, so both pictures exist when the component arrives.
  void SetUp() override {
    world.build([&] {
      obj = GameObject::create("Flip");
      obj->addComponent<SpriteRenderer>("a.svg");
      GameObject::create("Other", obj)->addComponent<SpriteRenderer>("b.svg");
      obj->addComponent<chain>();
    });
    world.frames(1);
  }
  bool ownShows() { return obj->getComponent<SpriteRenderer>()->enabled(); }
  bool otherShows() { return obj->child(0)->getComponent<SpriteRenderer>()->enabled(); }
  // The time scale is global, so a test that pauses must not leave later tests paused.
  void TearDown() override { Time::setTimeScale(1); }

  TestWorld world;
  Ref<GameObject> obj;
};

TEST_F(Flip, TheTwoPicturesTakeTurnsEveryTenthOfASecondAlsoWhilePaused) {
  EXPECT_TRUE(ownShows());
  EXPECT_FALSE(otherShows());
  Time::setTimeScale(0);
  // One change is due at 0.1 s and the next at 0.2 s; the checks fall at 0.12 s and 0.22 s.
  world.seconds(0.12);
  EXPECT_FALSE(ownShows());
  EXPECT_TRUE(otherShows());
  world.seconds(0.1);
  EXPECT_TRUE(ownShows());
}

TEST_F(Flip, HiddenAndShownAgainItStartsAnewWithItsOwnPicture) {
  world.seconds(0.12);
  ASSERT_FALSE(ownShows());
  obj->setActive(false);
  EXPECT_TRUE(obj->getComponent<chain>()->isStop);
  world.seconds(0.3);
  obj->setActive(true);
  EXPECT_FALSE(obj->getComponent<chain>()->isStop);
  EXPECT_TRUE(ownShows());
  EXPECT_FALSE(otherShows());
  world.seconds(0.05);
  EXPECT_TRUE(ownShows());  // a fresh 0.1 s, not what was left of the old one
  // Now 0.12 s since it was shown again, so the first change is past.
  world.seconds(0.07);
  EXPECT_TRUE(otherShows());
}

// ---------------------------------------------------------------- TyreController

TEST(TyreControllerTest, BumpingTaggedThingsMakesTheDragSound) {
  struct Case {
    const char* tag;
    bool sounds;
  };
  for (Case c : {Case{"hit", true}, Case{"dent", true}, Case{"LevelMusic", true}, Case{"Untagged", false},
                 Case{"wood", false}}) {
    // A new world for each case, so a sound started by one tag cannot be taken for the next.
    TestWorld world;
    world.build([&] {
      scenes::soundManager();
      auto tyre = GameObject::create("Tyre");
      tyre->addComponent<BoxCollider2D>()->setTrigger(true);
      // Kinematic, so the tyre does not fall away from the thing; both are left where they are
      // created and overlap from the start.
      tyre->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
      tyre->addComponent<TyreController>();
      auto thing = GameObject::create("Thing");
      thing->tag = c.tag;
      thing->addComponent<BoxCollider2D>()->setTrigger(true);
    });
    world.frames(3);
    EXPECT_EQ(SoundManager::Instance->DragSound->isPlaying(), c.sounds) << c.tag;
  }
}

}  // namespace
