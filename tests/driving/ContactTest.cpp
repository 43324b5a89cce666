/*
 * Drops tagged or named objects onto the vehicle, steps the world and checks what the contact did
 * to the object, the vehicle, the sounds and the level scripts. A test loads a level with play()
 * first, since the vehicle and the Instance pointers come from it, then adds the object and runs
 * two frames so that the contact is reported. A longer wait after that checks a timed effect from
 * both sides of its moment. The mud run tests share a fixture that has already made one contact,
 * so their counts start at one.
 */
#include "LevelFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace driving_test {
namespace {

using ContactTest = LevelTest;

// Where only the roof sensor of the level's first vehicle, not its hull, reaches.
Vec2 atRoof(Ref<GameObject> body) {
  // Reads the position at the time of the call, so call it once the vehicle has settled and right
  // before placing the object.
  Vec3 p = body->transform().position();
  return {p.x, p.y + scenes::vehicleRoof(0) + 0.2f};
}

bool loseMenuShown() { return GameObject::findObjectOfType<GameManager>()->loseMenu->activeSelf(); }

// A "Ground" contact that ends after `endsAfter` seconds (never, when negative).
struct FallCase {
  double endsAfter;
  bool lost;
};

class FallTest : public LevelTest, public ::testing::WithParamInterface<FallCase> {};

// Each case runs 3.5 s in all after the first two frames, whenever the contact ends: 2.9 + 0.6,
// 3.1 + 0.4, and for -1, which max() turns into 0, the whole 3.5. The cases differ only in how
// long the ground was touched, and 2.9 and 3.1 sit on either side of the three-second limit.
TEST_P(FallTest, LoseMenuOnlyWhenTheGroundIsTouchedForThreeSeconds) {
  play();
  Ref<GameObject> pit = triggerAt("Pit", "Ground", underCar());
  world.frames(2);
  EXPECT_TRUE(GameObject::findObjectOfType<GameManager>()->isDead);
  if (GetParam().endsAfter >= 0) {
    world.seconds(GetParam().endsAfter);
    pit->getComponent<BoxCollider2D>()->setEnabled(false);
    // No frame runs in between: switching the collider off must end the contact at once.
    EXPECT_FALSE(GameObject::findObjectOfType<GameManager>()->isDead);
  }
  world.seconds(3.5 - std::max(0.0, GetParam().endsAfter));
  EXPECT_EQ(loseMenuShown(), GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(Durations, FallTest,
                         ::testing::Values(FallCase{2.9, false}, FallCase{3.1, true}, FallCase{-1, true}));

TEST_F(ContactTest, ADentTurnsSolidTiltsAndClanks) {
  play();
  Ref<GameObject> dent = triggerAt("Sign", "dent", atRoof(body()), {1.6f, 0.2f});
  world.frames(2);
  EXPECT_FALSE(dent->getComponent<BoxCollider2D>()->isTrigger());
  EXPECT_TRUE(SoundManager::Instance->DragSound->isPlaying());
  world.seconds(1.1);
  // Angles are read from 0 to 360, so 350 is a tilt of -10 degrees.
  EXPECT_NEAR(dent->transform().eulerAngles().z, 350, 0.1);
}

// "mud" and "busy" objects under the vehicle, by scene.
class MudOnlyTest : public LevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MudOnlyTest, MudAndBusyObjectsReactOnlyInTheMudRun) {
  // Made a string so that the text is compared, not the pointers.
  bool mudRun = std::string(GetParam()) == "RacingLevel";
  play(GetParam());
  Ref<GameObject> puddle = triggerAt("Puddle", "mud", underCar());
  // The splash becomes the puddle's child 0, which is where the check below looks for it.
  world.build([&] { scenes::confetti("Splash", puddle, {}); });
  Ref<GameObject> busy = triggerAt("Cone", "busy", underCar());
  world.frames(2);
  EXPECT_EQ(busy->activeSelf(), !mudRun);
  EXPECT_EQ(puddle->child(0)->getComponent<ParticleSystem>()->isPlaying(), mudRun);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MudOnlyTest, ::testing::Values("Level1", "Level5", "RacingLevel"));

// The same tag is tried at both places. Under the hull the height may change by 0.1 at most; at
// the roof the vehicle must be lifted by more than 2.5 within two frames.
TEST_F(ContactTest, OnlyTheRoofSensorRescuesAFlippedVehicle) {
  play();
  float y = body()->transform().position().y;
  triggerAt("RoadUnderHull", "Myground", underCar());
  world.frames(2);
  EXPECT_NEAR(body()->transform().position().y, y, 0.1f);
  world.seconds(0.5);
  triggerAt("RoadAtRoof", "Myground", atRoof(body()));
  // Read again so that movement during the half second is not counted as lift.
  y = body()->transform().position().y;
  world.frames(2);
  EXPECT_GT(body()->transform().position().y, y + 2.5f);
}

// The three triggers carry no tag of their own, so their names select the reaction.
TEST_F(ContactTest, PickupsAndStandsAreTakenAwayAndRocketsStart) {
  play();
  world.seconds(0.3);  // the input finds its controller
  Ref<GameObject> magnet = triggerAt("magnet", "Untagged", underCar());
  Ref<GameObject> stand = plain("Stand");
  Ref<GameObject> standCol = triggerAt("standCol", "Untagged", underCar());
  Ref<GameObject> rocketPickup = plain("RocketPickup");
  Ref<GameObject> rocket = triggerAt("rocket", "Untagged", underCar());
  world.build([&] {
    // The parents matter: standCol hides itself but turns its parent to 120 degrees, while rocket
    // hides its parent.
    standCol->setParent(stand);
    rocket->setParent(rocketPickup);
  });
  world.frames(2);
  EXPECT_FALSE(magnet->activeSelf());
  EXPECT_FALSE(standCol->activeSelf());
  EXPECT_NEAR(stand->transform().localEulerAngles().z, 120, 1e-3);
  EXPECT_FALSE(rocketPickup->activeSelf());
  EXPECT_TRUE(CarInput::Instance->isRocket);
  EXPECT_EQ(car().maxSpeed, 500);
}

// Unlike "rocket", this pickup is checked for its own sprite and its child 0 going dark, and the
// top speed becomes 55200 instead of 500.
TEST_F(ContactTest, TheLongRocketPickupLosesItsPictureAndGlow) {
  play();
  world.seconds(0.3);
  Ref<GameObject> rocket = triggerAt("rocket2", "Untagged", underCar());
  world.build([&] {
    rocket->addComponent<SpriteRenderer>();
    plain("Glow", rocket);
  });
  world.frames(2);
  EXPECT_FALSE(rocket->getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(rocket->child(0)->activeSelf());
  EXPECT_EQ(car().maxSpeed, 55200);
}

TEST_F(ContactTest, WaterSplashesOncePerPuddleWhileItPlays) {
  play();
  Ref<GameObject> puddle;
  world.build([&] { puddle = scenes::confetti("Puddle", {}, {})->gameObjectRef(); });
  Ref<GameObject> water = triggerAt("Water", "waterParti", underCar());
  // The trigger is a child and the particles sit on its parent, so the contact has to start the
  // parent's system.
  world.build([&] { water->setParent(puddle); });
  world.frames(2);
  EXPECT_TRUE(puddle->getComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(SoundManager::Instance->jumpSound->isPlaying());
}

// A solid object overlapping the front of the hull: the contact begins at the next step.
Ref<GameObject> bumpInto(TestWorld& world, Ref<GameObject> body, std::string name, std::string tag) {
  Ref<GameObject> obj;
  world.build([&] {
    obj = plain(std::move(name));
    obj->tag = std::move(tag);
    Vec3 p = body->transform().position();
    // With radius 0.4 the circle spans 1.4 to 2.2 units ahead of the vehicle's middle, at its
    // height.
    obj->transform().setPosition({p.x + 1.8f, p.y});
    obj->addComponent<CircleCollider2D>()->setRadius(0.4f);
    obj->addComponent<SpriteRenderer>();
    scenes::confetti("Burst", obj, {});
  });
  world.frames(2);
  return obj;
}

// The balloon disappears by losing its collider and sprite; its child burst has to keep playing.
TEST_F(ContactTest, BalloonsTaggedFinishPopWhenBumped) {
  play();
  Ref<GameObject> balloon = bumpInto(world, body(), "Balloon", "Finish");
  EXPECT_FALSE(balloon->getComponent<CircleCollider2D>()->enabled());
  EXPECT_FALSE(balloon->getComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(balloon->child(0)->getComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(SoundManager::Instance->DragSound->isPlaying());
}

// The layer changes about 2 s after the bump: still Default at 1.9 s, "box" at 2.1 s. By 5.1 s the
// crate is destroyed, which makes its Ref test false.
TEST_F(ContactTest, KnockedObjectsStopMeetingTheVehicleThenGo) {
  play();
  Ref<GameObject> crate = bumpInto(world, body(), "Crate", "LevelMusic");
  EXPECT_TRUE(SoundManager::Instance->DragSound->isPlaying());
  world.seconds(1.9);
  EXPECT_EQ(crate->layer, Layers::Default);
  world.seconds(0.2);
  EXPECT_EQ(crate->layer, Layers::nameToLayer("box"));
  world.seconds(3);
  EXPECT_FALSE(crate);
}

// The mud run: a puddle under the hull touched again and again.
class MudRunTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    play("RacingLevel");
    puddle = triggerAt("Puddle", "mud", underCar());
    world.build([&] { scenes::confetti("Splash", puddle, {}); });
    world.frames(2);  // the first contact
  }
  void splashAgain() {
    // An overlap that simply lasts is one contact. Switching the box off and on ends it and begins
    // another, so each call adds exactly one.
    puddle->getComponent<BoxCollider2D>()->setEnabled(false);
    puddle->getComponent<BoxCollider2D>()->setEnabled(true);
    world.frames(2);
  }
  // Takes the body's last child as the holder of the mud sprites, so a child appended after it
  // would break this lookup.
  float mud(size_t i) { return body()->child(body()->childCount() - 1)->child(i)->getComponent<SpriteRenderer>()->color().a; }
  bool cheered() {
    // Any cheer counts, so the result does not depend on which one was picked.
    for (auto& s : Level1Manager::Instance->RandomSounds)
      if (s->isPlaying()) return true;
    return false;
  }
  Ref<GameObject> puddle;
};

// The loop variable is the number of the contact: SetUp made the 1st, the loops make 2 to 7 and 9
// to 13, and the single calls make the 8th and 14th. Each contact adds 0.07 to the mud's alpha, so
// the last one leaves 14 * 0.07 = 0.98.
TEST_F(MudRunTest, CheersAtTheEighthContactAndCompletesAtTheFourteenth) {
  EXPECT_NEAR(mud(0), 0.07f, 1e-5);
  EXPECT_NEAR(mud(1), 0.07f, 1e-5);
  EXPECT_TRUE(Level1Manager::Instance->MudSound->isPlaying());
  for (int n = 2; n <= 7; ++n) splashAgain();
  EXPECT_FALSE(Level1Manager::Instance->issound);
  EXPECT_FALSE(cheered());
  splashAgain();
  EXPECT_TRUE(Level1Manager::Instance->issound);
  EXPECT_TRUE(cheered());
  for (int n = 9; n <= 13; ++n) splashAgain();
  // Names are matched by case: "LevelUP" is the mud run's panel, while "LevelUp" belongs to the
  // StartPoint.
  EXPECT_FALSE(active("LevelUP"));
  EXPECT_EQ(rb().bodyType(), BodyType::Dynamic);
  splashAgain();
  EXPECT_NEAR(mud(1), 14 * 0.07f, 1e-4);
  EXPECT_TRUE(active("LevelUP"));
  EXPECT_EQ(rb().bodyType(), BodyType::Static);
  EXPECT_TRUE(Level1Manager::Instance->FullScreenEffect->isPlaying());
}

TEST_F(MudRunTest, KeepsTheGameRunningAndItsButtonsLeadOn) {
  SceneManager::registerScene("selection", [] {});
  Time::setTimeScale(0);
  world.frames(1);
  EXPECT_EQ(Time::timeScale(), 1);
  Level1Manager::Instance->Replay();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "RacingLevel");
  // Instance is fetched again because Replay has loaded the level anew.
  Level1Manager::Instance->Home();
  world.frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "selection");
}

TEST_F(MudRunTest, WashingLevelThatIsNotBuiltYetIsReportedAndTheRunStays) {
  Level1Manager::Instance->NextLevel();
  world.frames(1);
  // Once the scene is registered, NextLevel has somewhere to go and the checks below no longer
  // apply.
  if (SceneManager::hasScene("WashingLevel")) GTEST_SKIP() << "the washing level exists";
  EXPECT_EQ(SceneManager::activeSceneName(), "RacingLevel");
  EXPECT_TRUE(Log::contains("WashingLevel"));
}

}  // namespace
}  // namespace driving_test
