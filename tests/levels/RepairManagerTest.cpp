/*
 * Takes the repair level's manager through its stages on the real scene: wood, dents, paint, nuts,
 * tyre, air, shine and fuel. SetUp loads the scene for each test, and the manager is reached
 * through RepairManager::Instance because a reload replaces it. Tests call the manager's methods
 * directly to get to a stage quickly, and move tools or press when the contact or the finger is
 * the point. The stages build on one another and are joined by timed moves, so the helpers wait
 * before going on. Held work adds about 0.002 to the bar per frame, which is why those tests count
 * frames instead of seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation/Rotate.h"
#include "levels/Drag.h"
#include "levels/DragRotateSlowDown.h"
#include "levels/RepairManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

// Twelve for each of the four dents, gathered dent by dent: masks[12] is therefore the first mask
// of dent 1.
constexpr int kMasks = 48;

bool boxOn(const Ref<GameObject>& obj) { return obj->getComponent<BoxCollider2D>()->enabled(); }
// Returns a reference into the renderer, so a caller that needs the name from before a change must
// take a copy.
const std::string& spriteName(const Ref<GameObject>& obj) { return obj->getComponent<SpriteRenderer>()->sprite; }

// The real repair bay with the builder's truck; "Level0" stands in empty for the decoration.
class RepairLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    registerRepairingLevelScene();
    // NextLevel loads this scene by name, so the name must be registered even though nothing in it
    // is used.
    SceneManager::registerScene("Level0", [] {});
    world.loadScene("RepairingLevel");
    world.frames(1);
  }

  RepairManager& m() { return *RepairManager::Instance; }
  // The damage is taken to be the vehicle's last child, so anything appended to a vehicle after it
  // would break the helpers that start from here.
  Ref<GameObject> damage() { return m().CurrentCar->child(m().CurrentCar->childCount() - 1); }
  Ref<GameObject> wood(size_t i) { return damage()->child(0)->child(i); }
  Ref<GameObject> dent(size_t i) { return m().DentParent->child(i); }
  Drag& drag(size_t tool) { return *m().Tools.at(tool)->getComponent<Drag>(); }
  float bar() { return m().StatusSlider->value(); }

  void deliverWood(int pieces) {
    for (int i = 0; i < pieces; ++i) {
      // Reports the two contacts without moving the plucker, and sets by hand the tag it carries
      // when free. Counting starts at piece 0 on each call, so deliverWood(7) followed by
      // deliverWood(1) reports piece 0 twice. That still makes eight, because deliveries are
      // counted, not pieces.
      m().WoodTouch(wood(size_t(i)));
      m().Tools[0]->tag = "plucker";
      m().BinTouch();
    }
  }
  // As after the dents: the colours answer from the paint preparation on.
  void chooseColour(const char* name) {
    m().coloursReady = true;
    // SelectColor takes no argument and goes by the selected object, so the selection must come
    // first. The button's name is the index of the colour: "4" gives Colors[4].
    EventSystem::setSelected(m().ColorGrid->findChild(name));
    m().SelectColor();
  }
  void paint(int count) {
    // Goes through the masks from the front on each call, and at() throws if `count` exceeds the
    // number of masks.
    for (int i = 0; i < count; ++i) m().MaskCollider(m().masks.at(size_t(i)));
  }
  // Painting done and the vehicle back with its flat tyre.
  void toTyreChange() {
    m().StartTyreWorking();
    // Long enough for the vehicle to leave and return. The wrench and the flat tyre are not ready
    // before that.
    world.seconds(6.2);
  }
  // The new tyre fitted: the air pump waits at the tyre.
  void toAir() {
    toTyreChange();
    // Skips the nuts and fits the tyre as if it had touched the hub. The wait lets the fitting
    // finish and the air button appear.
    m().ApplyNewTyre(m().newTyre, m().NutParent);
    world.seconds(0.6);
  }
  Vec2 at(const Ref<GameObject>& obj) {
    Vec3 p = obj->transform().position();
    return {p.x, p.y};
  }
  void holdFrames(int n) { world.frames(n); }

  TestWorld world;
  const Vec2 kNowhere{3, 3.5f};  // bare wall above the vehicle
};

// ---------------------------------------------------------------- set-up

TEST_F(RepairLevel, ShowsTheStoredVehicleAndGathersEveryDentPatchAndMask) {
  EXPECT_TRUE(m().Cars[0]->activeSelf());
  for (size_t i = 1; i < m().Cars.size(); ++i) EXPECT_FALSE(m().Cars[i]->activeSelf());
  EXPECT_EQ(m().dummyCounter, kMasks);
  for (auto& mask : m().masks) ASSERT_TRUE(mask);
  // In each dent, child 1 is the colour patch and child 2 holds the masks.
  for (size_t i = 0; i < m().funnyItems.size(); ++i) EXPECT_EQ(m().funnyItems[i], dent(i)->child(1));
  EXPECT_EQ(m().masks[12], dent(1)->child(2)->child(0));
}

TEST_F(RepairLevel, TheStoredVehicleChoosesItsSlot) {
  // The vehicle is chosen while the level loads, so the number must be stored before the scene is
  // loaded again.
  PlayerPrefs::setInt("CurrentCar", 3);
  world.loadScene("RepairingLevel");
  world.frames(1);
  EXPECT_EQ(m().CurrentCar, m().Cars[3]);
  EXPECT_FALSE(m().Cars[0]->activeSelf());
  EXPECT_EQ(m().masks.size(), size_t(kMasks));
}

// A damaged or foreign preference file: the level repairs the first vehicle, through to its tyre.
TEST_F(RepairLevel, AStoredVehicleThatIsNotHereRepairsTheFirstAndSaysSo) {
  // One number past the end of the list and one below its start, so both bounds are tried.
  for (int stored : {9, -1}) {
    Log::clear();
    PlayerPrefs::setInt("CurrentCar", stored);
    world.loadScene("RepairingLevel");
    world.frames(1);
    EXPECT_EQ(m().CurrentCar, m().Cars[0]) << stored;
    for (size_t i = 1; i < m().Cars.size(); ++i) EXPECT_FALSE(m().Cars[i]->activeSelf()) << stored;
    EXPECT_TRUE(Log::contains("no vehicle " + std::to_string(stored))) << stored;
    EXPECT_EQ(m().dummyCounter, kMasks);
    // Goes on to the tyre because the fallback must hold there too: using the stored 9 or -1 as an
    // index into brokenTyre would be out of range.
    toTyreChange();
    EXPECT_EQ(spriteName(m().RearTyre), m().brokenTyre[0]) << stored;
  }
}

// ---------------------------------------------------------------- wood

TEST_F(RepairLevel, ThePluckerTakesAPieceByContactAndDropsItOnlyInTheBin) {
  Ref<GameObject> plucker = m().Tools[0];
  plucker->transform().setPosition(wood(0)->transform().position());
  // A few frames let the physics notice the overlap, since this test relies on real contact
  // instead of calling WoodTouch.
  world.frames(3);
  EXPECT_FALSE(wood(0)->activeSelf());
  EXPECT_EQ(plucker->tag, "busy");
  EXPECT_TRUE(plucker->child(0)->activeSelf());
  EXPECT_EQ(spriteName(plucker->child(0)), spriteName(wood(0)));
  // Busy, it passes other pieces by.
  plucker->transform().setPosition(wood(1)->transform().position());
  world.frames(3);
  EXPECT_TRUE(wood(1)->activeSelf());
  plucker->transform().setPosition(m().Bin->transform().position());
  world.frames(3);
  EXPECT_EQ(plucker->tag, "plucker");
  EXPECT_EQ(m().detectCounter, 1);
  EXPECT_FALSE(plucker->child(0)->activeSelf());
  EXPECT_FALSE(m().Bin->child(0)->activeSelf());
  // The bin has two children of its own, so the first delivered copy is child 2.
  Ref<GameObject> copy = m().Bin->child(2);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->getComponent<SpriteRenderer>()->sortingOrder(), 2);
}

TEST_F(RepairLevel, TheEighthPieceEndsTheWoodAndTheBinGoesWithItsCopies) {
  deliverWood(7);
  EXPECT_TRUE(boxOn(m().Tools[0]));
  EXPECT_FALSE(boxOn(m().Tools[1]));
  deliverWood(1);  // the eighth
  Ref<GameObject> bin = m().Bin;
  // Kept before the bin is destroyed, to show later that the copies go with it.
  Ref<GameObject> lastCopy = bin->child(bin->childCount() - 1);
  EXPECT_EQ(bin->childCount(), size_t(2 + 8));
  // The counter returns to 0 with the eighth piece instead of resting at 8.
  EXPECT_EQ(m().detectCounter, 0);
  EXPECT_FALSE(boxOn(m().Tools[0]));
  EXPECT_TRUE(drag(0).isStop);
  EXPECT_TRUE(boxOn(m().Tools[1]));
  EXPECT_FALSE(drag(1).isStop);
  for (size_t i = 0; i < bin->childCount(); ++i) EXPECT_FALSE(bin->child(i)->activeSelf());
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(dent(i)->getComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(dent(i)->child(0)->activeSelf());
  }
  float y = bin->transform().position().y;
  // At 1.1 s the bin has sunk its 20 units but still exists, and by 1.3 s it is gone.
  world.seconds(1.1);
  ASSERT_TRUE(bin);
  EXPECT_NEAR(bin->transform().position().y, y - 20, 0.01);
  world.seconds(0.2);
  EXPECT_FALSE(bin);
  EXPECT_FALSE(lastCopy);
}

// ---------------------------------------------------------------- dents

// The wood and the dents end with their plates halfway through a pulse: each plate goes back to
// its own size.
TEST_F(RepairLevel, APlateWhoseStageEndsMidPulseGoesBackToItsSize) {
  auto scaleOf = [&](size_t plate) { return m().Buttons[plate]->transform().localScale().x; };
  auto midPulse = [&](size_t plate) {
    // Waits for the plate to swell past 1.05, but for no more than 120 frames, so a plate that
    // does not pulse fails the test instead of hanging it. The assertion leaves only this lambda,
    // and the test itself carries on.
    for (int i = 0; i < 120 && scaleOf(plate) < 1.05f; ++i) world.frames(1);
    ASSERT_GT(scaleOf(plate), 1.05f) << plate;
  };
  midPulse(0);
  deliverWood(8);
  EXPECT_EQ(scaleOf(0), 1);
  midPulse(1);
  for (size_t i = 0; i < 4; ++i) m().DentTouch(dent(i));
  // The plate still pulses half a second after the fourth dent, since the stage closes about a
  // second after it. The stage therefore has to be caught mid-pulse a second time before it ends.
  world.seconds(0.5);
  midPulse(1);
  world.seconds(0.6);
  EXPECT_EQ(scaleOf(1), 1);
}

TEST_F(RepairLevel, EveryDentReportCountsAlsoTheSameDentTwice) {
  deliverWood(8);
  // Dent 0 is reported twice, so three reports cover only two dents and the counter still reads 3.
  for (size_t i : {0, 0, 1}) m().DentTouch(dent(i));
  EXPECT_EQ(m().dentCounter, 3);
  EXPECT_EQ(spriteName(dent(0)), m().DentSprite);
  EXPECT_TRUE(boxOn(m().Tools[1]));
  // The fourth report locks the dent machine and sends it home at once, although dents 2 and 3
  // were not touched. The paint tool opens only about a second later.
  m().DentTouch(dent(1));
  EXPECT_FALSE(boxOn(m().Tools[1]));
  EXPECT_TRUE(drag(1).isStop);
  EXPECT_TRUE(drag(1).isDone);
  EXPECT_FALSE(boxOn(m().Tools[2]));
  world.seconds(1.05);
  EXPECT_TRUE(boxOn(m().Tools[2]));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(dent(i)->getComponent<CircleCollider2D>()->enabled());
    for (size_t c = 0; c < 3; ++c) EXPECT_TRUE(dent(i)->child(c)->activeSelf());
    // From here the dent is drawn only where a mask covers it, so switching masks off uncovers the
    // paint beneath.
    EXPECT_EQ(dent(i)->getComponent<SpriteRenderer>()->maskInteraction, MaskInteraction::VisibleInsideMask);
  }
}

// ---------------------------------------------------------------- paint

// Pressed early, a colour would show the done button, which drives on with the wood still on.
TEST_F(RepairLevel, TheColoursAnswerAPressOnlyOnceTheDentsArePulled) {
  world.seconds(1.1);
  // A press this early still gets the touch sound, but it must not select a colour.
  world.tap(m().ColorGrid->findChild("2"));
  EXPECT_TRUE(SoundManager::Instance->TouchSound->isPlaying());
  EXPECT_FALSE(m().ColorDoneButton->activeSelf());
  deliverWood(8);
  for (size_t i = 0; i < 4; ++i) m().DentTouch(dent(i));
  world.seconds(1.05);
  world.tap(m().ColorGrid->findChild("2"));
  EXPECT_TRUE(m().ColorDoneButton->activeSelf());
}

TEST_F(RepairLevel, ANewColourAfterThirtyMasksRestoresAllAndCountsFromNought) {
  chooseColour("2");
  EXPECT_TRUE(m().ColorDoneButton->activeSelf());
  EXPECT_FALSE(drag(2).isStop);
  paint(30);
  EXPECT_EQ(m().maskCounter, 30);
  // A painted mask loses its collider along with its picture, so passing over it again cannot
  // count it twice.
  EXPECT_FALSE(m().masks[29]->getComponent<SpriteMask>()->enabled());
  EXPECT_FALSE(m().masks[29]->getComponent<CircleCollider2D>()->enabled());
  chooseColour("4");
  EXPECT_EQ(m().maskCounter, 0);
  for (auto& mask : m().masks) {
    EXPECT_TRUE(mask->getComponent<SpriteMask>()->enabled());
    EXPECT_TRUE(mask->getComponent<CircleCollider2D>()->enabled());
  }
  // "4" picks Colors[4] for the patches of all the dents, not just those whose masks had been
  // painted away.
  for (auto& patch : m().funnyItems) EXPECT_EQ(spriteName(patch), m().Colors[4]);
  EXPECT_EQ(dent(0)->child(2)->transform().localScale().x, 0.34f);
}

TEST_F(RepairLevel, TheFortyEighthMaskGivesEveryDentItsPatchColour) {
  chooseColour("5");
  paint(kMasks - 1);
  // With 47 of 48 masks gone the dents still have their old sprite. The last mask changes all four
  // together and closes the stage.
  EXPECT_NE(spriteName(dent(3)), m().Colors[5]);
  EXPECT_FALSE(drag(2).isStop);
  m().MaskCollider(m().masks[kMasks - 1]);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(spriteName(dent(i)), m().Colors[5]);
  EXPECT_TRUE(drag(2).isStop);
  EXPECT_FALSE(boxOn(m().Tools[2]));
  EXPECT_FALSE(dent(0)->child(0)->activeSelf());
}

TEST_F(RepairLevel, AColourButtonNamedByNoNumberChangesNothing) {
  chooseColour("2");
  paint(3);
  m().ColorGrid->findChild("2")->name = "paint";
  EventSystem::setSelected(m().ColorGrid->findChild("paint"));
  // The name is no number, so the call throws, and it must do so before the masks are restored:
  // the count of 3 has to survive.
  EXPECT_ANY_THROW(m().SelectColor());
  EXPECT_EQ(m().maskCounter, 3);
}

// Done pressed right after the dents, with the paint tool out over the vehicle and let go only
// after the plates have left, and with the dent machine still due to be sent home twice: both are
// back on their plates and leave with them, not left behind where the plates stood.
TEST_F(RepairLevel, TheBodyWorkToolsLeaveWithTheirPlatesWhenTheWheelStagesBegin) {
  deliverWood(8);
  for (size_t i = 0; i < 4; ++i) m().DentTouch(dent(i));
  // Lets the paint preparation finish, because the paint tool has no collider to press before
  // then.
  world.seconds(1.1);
  chooseColour("2");
  world.seconds(1.1);
  Ref<GameObject> paint = m().Tools[2];
  world.press(at(paint));
  world.moveTo({0, 1});
  world.frames(2);
  // The stage changes while the finger still holds the paint tool. The moves and the release that
  // follow must not take it off its plate again.
  m().StartTyreWorking();
  world.frames(2);
  world.moveTo({1, 2});
  world.seconds(4);
  world.release();
  world.seconds(10);
  for (size_t tool : {size_t(1), size_t(2)}) {
    Ref<GameObject> t = m().Tools[tool];
    EXPECT_TRUE(drag(tool).isStop) << tool;
    EXPECT_FALSE(boxOn(t)) << tool;
    // The tools are children of their plates, so a local position of zero means they are back in
    // place, and the world position then shows that the plate took them along.
    EXPECT_NEAR(t->transform().localPosition().x, 0, 1e-3f) << tool;
    EXPECT_NEAR(t->transform().localPosition().y, 0, 1e-3f) << tool;
    EXPECT_GT(t->transform().position().x, 20) << tool;  // off screen with its plate
  }
}

// ---------------------------------------------------------------- nuts

TEST_F(RepairLevel, HoldingAnywhereTurnsTheNutAndLettingGoKeepsTheBar) {
  toTyreChange();
  Ref<GameObject> wrench = m().Tools[3];
  EXPECT_TRUE(boxOn(wrench));
  wrench->transform().setPosition(m().NutParent->child(0)->transform().position());
  world.frames(3);
  EXPECT_EQ(wrench->parent(), m().NutParent);
  EXPECT_TRUE(wrench->child(0)->activeSelf());
  EXPECT_TRUE(wrench->getComponent<DragRotateSlowDown>()->enabled());

  world.press(kNowhere);
  // The press itself runs one counting frame, so 99 more make 100, and 100 times 0.002 is 0.2.
  holdFrames(99);
  EXPECT_NEAR(bar(), 0.2f, 0.005f);
  EXPECT_TRUE(wrench->getComponent<Rotate>()->enabled());
  EXPECT_TRUE(SoundManager::Instance->wrenchSound->isPlaying());
  world.release();
  EXPECT_FALSE(wrench->getComponent<Rotate>()->enabled());
  EXPECT_FALSE(SoundManager::Instance->wrenchSound->isPlaying());
  float kept = bar();
  world.frames(60);
  EXPECT_EQ(bar(), kept);
}

// A finger on the pause panel is held too: the wrench waits with the game.
TEST_F(RepairLevel, TheWrenchHeldWhileThePauseHoldsTheGameDoesNotTurn) {
  toTyreChange();
  m().NutCollider(m().Tools[3], m().NutParent->child(0));
  world.press(kNowhere);
  holdFrames(10);
  float before = bar();
  Time::setTimeScale(0);
  // Unpaused, 300 frames would add about 0.6, so an unchanged bar shows that no frame was counted.
  holdFrames(300);
  EXPECT_EQ(bar(), before);
  EXPECT_FALSE(SoundManager::Instance->wrenchSound->isPlaying());
  Time::setTimeScale(1);
  // The finger was not lifted, so turning must resume on the first running frame without a new
  // press.
  holdFrames(1);
  EXPECT_GT(bar(), before);
  world.release();
}

TEST_F(RepairLevel, AfterTheFourthNutHoldingDoesNothing) {
  toTyreChange();
  m().NutCollider(m().Tools[3], m().NutParent->child(0));
  world.press(kNowhere);
  // One unbroken hold for all four nuts: 486 frames at 0.002 bring the bar to about 0.97, where a
  // nut comes off and the next begins from 0.
  holdFrames(4 * 486);
  world.release();
  Ref<GameObject> wrench = m().Tools[3];
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(m().NutParent->child(i)->activeSelf());
  EXPECT_EQ(m().counter, 0);
  // The wrench travels with the nuts while it works, and after the last one it must hang on its
  // own plate again.
  EXPECT_EQ(wrench->parent(), m().Buttons[3]);
  EXPECT_FALSE(wrench->getComponent<DragRotateSlowDown>()->enabled());
  EXPECT_TRUE(m().newTyre->activeSelf());
  EXPECT_TRUE(boxOn(m().NutParent));
  world.press(kNowhere);
  holdFrames(60);
  world.release();
  EXPECT_EQ(bar(), 0);
}

// ---------------------------------------------------------------- tyre, air, shine, fuel

TEST_F(RepairLevel, TheNewTyreOnTheHubBecomesTheRearTyre) {
  toTyreChange();
  // A copy, because the new tyre's sprite is compared with the rear tyre's after the change.
  const std::string good = spriteName(m().newTyre);
  EXPECT_EQ(spriteName(m().RearTyre), m().brokenTyre[0]);
  // Sets up by hand what the fourth nut would leave behind: the tyre shown and the hub ready to be
  // touched.
  m().newTyre->setActive(true);
  m().NutParent->getComponent<BoxCollider2D>()->setEnabled(true);
  m().newTyre->transform().setPosition(m().NutParent->transform().position());
  world.frames(3);
  EXPECT_FALSE(boxOn(m().newTyre));
  EXPECT_FALSE(boxOn(m().NutParent));
  world.seconds(0.6);
  EXPECT_EQ(spriteName(m().RearTyre), good);
  EXPECT_FALSE(m().newTyre->activeSelf());
  EXPECT_TRUE(m().AirFillButton->activeSelf());
  EXPECT_TRUE(boxOn(m().Tools[4]));
}

// Held through the pause panel, the pump waits with the game.
TEST_F(RepairLevel, AirHeldWhileThePauseHoldsTheGameDoesNotCount) {
  toAir();
  world.press(at(m().AirFillButton));
  holdFrames(10);
  float before = bar();
  Time::setTimeScale(0);
  holdFrames(300);
  Time::setTimeScale(1);
  EXPECT_EQ(bar(), before);
  EXPECT_TRUE(m().AirFillButton->activeSelf());
  holdFrames(1);
  EXPECT_GT(bar(), before);
}

TEST_F(RepairLevel, AirReleasedAtHalfGoesOnFromHalf) {
  toAir();
  Vec2 button = at(m().AirFillButton);
  world.press(button);
  // Together with the frame of the press this makes 250 frames, so 250 times 0.002 is half the
  // bar.
  holdFrames(249);
  EXPECT_TRUE(m().isPumping);
  EXPECT_NEAR(bar(), 0.5f, 0.005f);
  world.release();
  EXPECT_FALSE(m().isPumping);
  EXPECT_FALSE(SoundManager::Instance->AirSound->isPlaying());
  float kept = bar();
  world.frames(30);
  EXPECT_EQ(bar(), kept);
  world.press(button);
  EXPECT_NEAR(bar(), kept + 0.002f, 0.0005f);
  // About 250 more frames are enough only because the first half was kept. From an empty bar they
  // would stop near 0.5 and the button would still be there.
  holdFrames(250);
  world.release();
  EXPECT_FALSE(m().AirFillButton->activeSelf());
  EXPECT_TRUE(m().DummyCollider->activeSelf());
  EXPECT_TRUE(boxOn(m().Tools[5]));
  EXPECT_FALSE(boxOn(m().Tools[4]));
  EXPECT_EQ(bar(), 0);
}

TEST_F(RepairLevel, DuringFuellingOnlyTheGaugeShowsWhileTheBarCounts) {
  toAir();
  m().startPump();
  // 490 frames reach about 0.98, just past the point where the air stage ends.
  holdFrames(490);
  m().stopPump();
  // Each contact adds 0.002 and fades the lines by as much: after 484 their alpha is about 0.03
  // and they still show. Two more make 486, and they vanish.
  for (int i = 0; i < 484; ++i) m().shinerCollider(m().Tools[5], m().DummyCollider);
  EXPECT_TRUE(m().LinesParent->activeSelf());
  EXPECT_NEAR(m().LinesParent->getComponent<SpriteRenderer>()->color().a, 1 - 484 * 0.002f, 0.01f);
  m().shinerCollider(m().Tools[5], m().DummyCollider);
  m().shinerCollider(m().Tools[5], m().DummyCollider);
  EXPECT_FALSE(m().LinesParent->activeSelf());
  world.seconds(3.1);
  EXPECT_TRUE(m().PetrolButton->activeSelf());
  m().startPetrol();
  world.frames(100);
  EXPECT_FALSE(m().StatusSlider->gameObject().activeSelf());
  EXPECT_TRUE(m().slider2->gameObject().activeSelf());
  EXPECT_NEAR(bar(), 0.2f, 0.005f);
  // The second slider repeats the value of the hidden bar, which goes on doing the counting.
  EXPECT_NEAR(m().slider2->value(), 0.2f, 0.005f);
  m().stopPetrol();
  world.frames(30);
  EXPECT_NEAR(bar(), 0.2f, 0.005f);
  m().startPetrol();
  // 100 frames before the pause and 390 after it make 490, about 0.98, which completes the fuel
  // only if the first part was kept.
  world.frames(390);
  EXPECT_TRUE(m().LevelUP->activeSelf());
  EXPECT_FALSE(m().slider2->gameObject().activeSelf());
  EXPECT_FALSE(m().PetrolButton->activeSelf());
  EXPECT_FALSE(SoundManager::Instance->petrolSound->isPlaying());
}

// ---------------------------------------------------------------- loads

TEST_F(RepairLevel, NextLevelAlwaysStoresDecorationBeforeLoadingLevel0) {
  // Unset, already set and an unexpected value must all end up as 1.
  for (int before : {0, 1, 7}) {
    PlayerPrefs::setInt("isDeco", before);
    m().NextLevel();
    EXPECT_EQ(PlayerPrefs::getInt("isDeco"), 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "RepairingLevel");  // the load comes next frame
    world.frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level0");
    // "Level0" has no repair manager, so the level is loaded again before the next round calls
    // m().
    world.loadScene("RepairingLevel");
    world.frames(1);
  }
}

}  // namespace
