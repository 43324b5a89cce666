/*
 * Drives a WashingManager through a washing bay built in code and checks how stages, buttons, the
 * progress bar and the three washing cycles follow one another. open() builds the bay and lets one
 * frame run, choose() presses a tool button and waits for the tool to land, and touchMark() rubs
 * one mark. Some tests go through real trigger contacts, others call the manager's collider
 * handlers directly to skip the physics. State is then read from the manager's public fields, and
 * later cycles are reached either by done1() or by setting isSecond and Third by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/MoveHelperGen.h"
#include "animation/ScaleHelper2.h"
#include "levels/Drag.h"
#include "levels/WashToolContact.h"
#include "levels/WashingManager.h"
#include "platform/app/TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Prefabs.h"
#include "shell/SoundManager.h"

using namespace pf;
using Report = WashToolContact::Report;

namespace {

// The side of 0.4 keeps neighbours apart: two such boxes overlap at centre distances below 0.4,
// while marks stand 2 units from each other, so a tool placed on one mark cannot reach the next.
Ref<BoxCollider2D> box(Ref<GameObject> obj, bool trigger = false) {
  auto b = obj->addComponent<BoxCollider2D>();
  b->setSize({0.4f, 0.4f});
  b->setTrigger(trigger);
  return b;
}

// A washing bay with one vehicle whose shampoo, sponge and water groups hold `marks` marks each
// (2 units apart in a row of their own), two dust patches, and the seven tools in the tray.
class WashFixture : public ::testing::Test {
 protected:
  // The preference is written before the manager exists, so its start-up finds the stored vehicle.
  // A test may call this several times; m then refers to the newest bay, and objects fetched from
  // an earlier one must not be used again.
  void open(int marks, int storedCar = 0) {
    PlayerPrefs::setInt("CurrentCar", storedCar);
    world.build([&] {
      scenes::soundManager();
      m = GameObject::create("WashingManager")->addComponent<WashingManager>();
      auto carrier = GameObject::create("Carrier");
      // Both vehicles hang under one carrier, which is the object that moves between cycles; the
      // cycle tests read its position through CurrentCar->parent().
      for (int c = 0; c < 2; ++c) m->Cars.push_back(vehicle(carrier, marks));
      for (size_t i = 0; i < 7; ++i) m->Tools.push_back(tool(i));
      auto ui = scenes::canvas("Canvas");
      auto panel = createUIObject("Panel", ui, {100, 600});
      for (int k = 0; k < 7; ++k) m->buttons.push_back(toolButton(k, panel));
      m->RightPos = GameObject::create("RightPos", ui);
      m->RollerButton = GameObject::create("RollerButton", ui);
      m->RollerButton->addComponent<ScaleHelper2>()->FinalScale = {0.9f, 0.9f, 0.9f};
      m->RollerButton->setActive(false);
      m->roller = GameObject::create("roller");
      // The brushes start with their movers off, so a test that finds one running knows
      // StartRoller() switched it on.
      for (int i = 0; i < 2; ++i) GameObject::create("Brush", m->roller)->addComponent<MoveHelperGen>()->setEnabled(false);
      // Walks pointers to members, so four separate fields are filled by one body. All four
      // objects start hidden; one found active later was shown by the manager.
      for (auto field : {&WashingManager::done, &WashingManager::doneBtn2, &WashingManager::done3,
                          &WashingManager::LevelupPop}) {
        (*m).*field = GameObject::create("Done", ui);
        ((*m).*field)->setActive(false);
      }
      m->DummyCollider = GameObject::create("DummyCollider");
      // Far from the marks, from the tray and from the parking place at (-10, 10), so no tool
      // meets it unless a test moves it there.
      m->DummyCollider->transform().setPosition({-20, 0, 0});
      box(m->DummyCollider);
      m->DummyCollider->setActive(false);
      m->StatusSlider = scenes::slider("StatusSlider", ui, {0, 300}, {400, 30}, {});
      m->FullScreenEffect = scenes::confetti("FullScreenEffect", {}, {});
    });
    world.frames(1);
  }

  // The order of children is a contract with the manager, which finds them by index: child 1 is
  // the mud and child 2 the marks, whose children 0 to 3 are shampoo, sponge, water and tyre dust.
  // Inserting an object in between would shift the groups.
  Ref<GameObject> vehicle(Ref<GameObject> carrier, int marks) {
    auto car = GameObject::create("Car", carrier);
    GameObject::create("Art", car);
    GameObject::create("Mud", car);
    auto groups = GameObject::create("Marks", car);
    float row = 0;
    for (const char* name : {"Shampoo", "Sponge", "Water"}) {
      auto group = GameObject::create(name, groups);
      // Raised before use, so the rows lie at y = 2, 4 and 6, clear of the dust at y = -4.
      row += 2;
      for (int i = 0; i < marks; ++i) {
        auto mark = GameObject::create(name + std::to_string(i), group);
        mark->transform().setPosition({2.0f * float(i), row, 0});
        // Marks start undrawn and appear when a tool has done them, so an enabled renderer means a
        // finished mark.
        mark->addComponent<SpriteRenderer>("", Vec2{1, 1})->setEnabled(false);
        box(mark);
      }
    }
    auto dust = GameObject::create("TyreDust", groups);
    for (int i = 0; i < 2; ++i) {
      auto patch = GameObject::create("Patch", dust);
      patch->transform().setPosition({2.0f * float(i), -4, 0});
      // Dust works the other way round from the marks: it starts drawn and is rubbed away, and its
      // clump is hidden along with it.
      patch->addComponent<SpriteRenderer>("", Vec2{1, 1});
      box(patch);
      GameObject::create("Clump", patch);
    }
    return car;
  }

  // Indexed like Tools. Entry 5 just keeps the later index aligned, because tool() gives tool 5 no
  // contact component and never asks for it.
  static Report reportOf(size_t i) {
    const Report reports[] = {Report::Shampoo, Report::Sponge, Report::Water,  Report::Towel,
                              Report::TyreDust, Report::Shampoo, Report::Shiner};
    return reports[i];
  }

  // Every tool reports through a trigger of its own and one on its child 0.
  Ref<GameObject> tool(size_t i) {
    auto t = GameObject::create("Tools" + std::to_string(i));
    t->transform().setPosition({4.8f, -7.8f, 0});
    // The tool starts as it lies in the tray: colliders off here and on the child, growth
    // animation off and dragging locked below. Landing is what has to change this.
    box(t, true)->setEnabled(false);
    t->addComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
    auto grow = t->addComponent<ScaleHelper2>();
    grow->FinalScale = {1.05f, 1.05f, 1};
    grow->loopType = LoopType::PingPong;
    grow->setEnabled(false);
    t->addComponent<Drag>()->isStop = true;
    if (i != 5) t->addComponent<WashToolContact>()->report = reportOf(i);
    // Must stay the first child, since the tests reach it as child(0). It sits at the tool's own
    // position, so both triggers overlap the same mark and a mark counted twice would show up in
    // the counter.
    auto end = GameObject::create("Effect", t);
    box(end, true)->setEnabled(false);
    end->addComponent<ParticleSystem>()->looping = false;
    return t;
  }

  // The names of buttons 4 and 5 are swapped against their indices: button 4 is named "5" and
  // button 5 is named "4". The name gives the tool, so choose(5) brings Tools[4] and choose(4)
  // brings Tools[5].
  Ref<GameObject> toolButton(int k, Ref<GameObject> panel) {
    const char* names[] = {"0", "1", "2", "3", "5", "4", "6"};
    auto b = scenes::image(names[k], panel, "btn_tool", {0, 0}, {100, 100});
    b->addComponent<HeartBeatAnimationEffect>()->setEnabled(k == 0);
    b->getComponent<Image>()->raycastTarget = k == 0;
    return b;
  }

  // Chooses the tool of button k as its press would, and puts it where the test rubs.
  Ref<GameObject> choose(size_t k, Vec3 at = {-10, 10, 0}) {
    // ShowTool() takes no argument, so the button has to be selected first. The wait of 0.6 s
    // outlasts the tool's way up; moving it earlier would disturb the glide. The tool is looked up
    // by ToolNumber rather than k because two button names are swapped. Calling ShowTool()
    // directly also lets a test choose a tool whose button is not pressable.
    EventSystem::setSelected(m->buttons[k]);
    m->ShowTool();
    world.seconds(0.6);
    Ref<GameObject> t = m->Tools[size_t(m->ToolNumber)];
    t->transform().setPosition(at);
    return t;
  }
  // Three frames at 60 a second last 0.05 s, which at 50 physics steps a second holds at least two
  // steps, enough for a contact to be seen. Parking the tool for three more ends the contact, so
  // the next call begins a new one.
  void touchMark(Ref<GameObject> t, Ref<GameObject> group, size_t i) {
    t->transform().setPosition(group->child(i)->transform().position());
    world.frames(3);
    t->transform().setPosition({-10, 10, 0});
    world.frames(3);
  }
  // Pulsing and being pressable are separate switches on a button, a component and a flag of its
  // image, so tests check both where a stage has to change both.
  bool pulsing(size_t k) { return m->buttons[k]->getComponent<HeartBeatAnimationEffect>()->enabled(); }
  bool pressable(size_t k) { return m->buttons[k]->getComponent<Image>()->raycastTarget; }
  float bar() { return m->StatusSlider->value(); }
  bool barShown() { return m->StatusSlider->gameObject().activeSelf(); }

  TestWorld world;
  Ref<WashingManager> m;
};

// ---------------------------------------------------------------- set-up

TEST_F(WashFixture, TheStoredVehicleIsShownWithItsGroupsAndTheFirstFourButtons) {
  open(4, 1);
  EXPECT_EQ(m->CurrentCar, m->Cars[1]);
  EXPECT_FALSE(m->Cars[0]->activeSelf());
  EXPECT_EQ(m->shampoDropParent, m->Cars[1]->child(2)->child(0));
  EXPECT_EQ(m->TyreDustParent, m->Cars[1]->child(2)->child(3));
  EXPECT_EQ(m->Mudparent, m->Cars[1]->child(1));
  for (size_t k = 0; k < 7; ++k) EXPECT_EQ(m->buttons[k]->activeSelf(), k <= 3) << k;
}

// The log is cleared before the bay is built, so the message found must come from this start. With
// two vehicles, index 9 is out of range and the manager falls back to index 0.
TEST_F(WashFixture, AStoredVehicleThatIsNotHereWashesTheFirstAndSaysSo) {
  Log::clear();
  open(4, 9);
  EXPECT_EQ(m->CurrentCar, m->Cars[0]);
  EXPECT_TRUE(m->Cars[0]->activeSelf());
  EXPECT_TRUE(Log::contains("no vehicle 9"));
}

// ---------------------------------------------------------------- marks

TEST_F(WashFixture, AGroupEndsItsStageWhenAllButThreeMarksAreDoneOrAtTheFirstTouchWhenSmall) {
  // endsAt is the touch that finishes the group: marks - 3, but at least 1. Ten marks end at 7 and
  // four at 1; three and one would give 0 or less and so end at the first touch.
  struct Case {
    int marks;
    int endsAt;
  };
  for (const Case& c : {Case{10, 7}, Case{4, 1}, Case{3, 1}, Case{1, 1}}) {
    SCOPED_TRACE(c.marks);
    open(c.marks);
    auto t = choose(0);
    // Stops one touch short of the end. For ten marks that is six touches and a bar of 0.6; for
    // the small groups the loop does not run and the bar must read 0.
    for (int i = 0; i < c.endsAt - 1; ++i) touchMark(t, m->shampoDropParent, size_t(i));
    EXPECT_EQ(m->counter, c.endsAt - 1);
    EXPECT_NEAR(bar(), float(c.endsAt - 1) / float(c.marks), 1e-4);
    EXPECT_FALSE(pulsing(1));
    touchMark(t, m->shampoDropParent, size_t(c.endsAt - 1));
    EXPECT_EQ(m->counter, 0);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(bar(), 0);
    EXPECT_FALSE(pulsing(0));
    EXPECT_TRUE(pulsing(1) && pressable(1));
    // Finishing draws the whole group, including marks that were never touched: with ten marks,
    // the last three.
    for (size_t i = 0; i < size_t(c.marks); ++i)
      EXPECT_TRUE(m->shampoDropParent->child(i)->getComponent<SpriteRenderer>()->enabled()) << i;
  }
}

TEST_F(WashFixture, TheBarReadsSevenTenthsJustBeforeTheSeventhOfTenResetsIt) {
  open(10);
  std::vector<float> shown;
  // The final touch sets the bar and resets it within the same call of touchMark(), so reading the
  // bar afterwards would give 0. Listening to the changes catches the value in between.
  m->StatusSlider->onValueChanged.push_back([&](float v) { shown.push_back(v); });
  auto t = choose(0);
  // Drops whatever was written while the tool was being chosen, leaving just the values caused by
  // touches.
  shown.clear();
  for (size_t i = 0; i < 7; ++i) touchMark(t, m->shampoDropParent, i);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_NEAR(shown[shown.size() - 2], 0.7f, 1e-4);
  EXPECT_EQ(shown.back(), 0);
}

TEST_F(WashFixture, AMarkTouchedTwiceCountsOnceAndOnlyTheChosenToolOutOfTheTrayReports) {
  open(10);
  auto t = choose(0);
  touchMark(t, m->shampoDropParent, 0);
  // The tool was parked in between, so this is a fresh contact with a mark already done, not a
  // continuing one.
  touchMark(t, m->shampoDropParent, 0);
  EXPECT_EQ(m->counter, 1);
  EXPECT_NEAR(bar(), 0.1f, 1e-4);
  // The sponge waits in the tray, and the shampoo does not clean sponge marks.
  touchMark(m->Tools[1], m->shampoDropParent, 1);
  touchMark(t, m->spongeParent, 1);
  EXPECT_EQ(m->counter, 1);
  // Locked on its way to the tray, the chosen tool reports nothing either.
  t->getComponent<Drag>()->isStop = true;
  touchMark(t, m->shampoDropParent, 2);
  EXPECT_EQ(m->counter, 1);
}

// Grabbed on its way up, a tool would glide back below the screen, and its button no longer answers.
TEST_F(WashFixture, AToolCanBeTakenOnlyOnceItHasLanded) {
  open(10);
  EventSystem::setSelected(m->buttons[0]);
  m->ShowTool();
  Ref<GameObject> t = m->Tools[0];
  // After 0.1 s the tool is still in flight; the further 0.5 s make up the 0.6 s that choose()
  // waits too. By then it rests at local y = -2.57, up from -7.8 in the tray.
  world.seconds(0.1);
  EXPECT_FALSE(t->getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(t->getComponent<Drag>()->isStop);
  world.seconds(0.5);
  EXPECT_TRUE(t->getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(t->getComponent<Drag>()->isStop);
  EXPECT_NEAR(t->transform().localPosition().y, -2.57f, 1e-3);
}

// Sent back to the tray while still on its way up, it stays locked there.
TEST_F(WashFixture, AToolSentBackBeforeItLandsStaysLocked) {
  open(10);
  EventSystem::setSelected(m->buttons[0]);
  m->ShowTool();
  world.seconds(0.1);
  m->done1();
  // Long enough for the interrupted landing to have happened, so an unlock left over from it would
  // be seen here.
  world.seconds(0.6);
  EXPECT_TRUE(m->Tools[0]->getComponent<Drag>()->isStop);
}

TEST_F(WashFixture, EachMarkStagePassesToTheNextButtonOfItsCycle) {
  // With three marks one report ends a stage, so a single direct call to a handler is enough for
  // each step below.
  open(3);
  choose(1);
  m->SpongeDropCollider(m->Tools[1], m->spongeParent->child(0));
  EXPECT_FALSE(m->Mudparent->activeSelf());
  EXPECT_TRUE(m->WaterParent->activeSelf());
  EXPECT_TRUE(pulsing(2));

  choose(2);
  m->WaterDropCollider(m->Tools[2], m->WaterParent->child(0));
  EXPECT_FALSE(m->spongeParent->activeSelf());
  EXPECT_TRUE(pulsing(3));
  // Child 1 was never touched; it is drawn because the end of the stage draws the remaining drops.
  EXPECT_TRUE(m->WaterParent->child(1)->getComponent<SpriteRenderer>()->enabled());

  choose(3);
  m->TowelCollider(m->Tools[3], m->WaterParent->child(0));
  EXPECT_FALSE(m->WaterParent->activeSelf());
  world.seconds(1.1);  // done1 ran: cycle 2 begins
  EXPECT_TRUE(m->isSecond);
  for (size_t k : {size_t(0), size_t(3), size_t(4), size_t(5)}) EXPECT_TRUE(m->buttons[k]->activeSelf()) << k;
  EXPECT_FALSE(m->buttons[1]->activeSelf());
  EXPECT_TRUE(pulsing(0));
}

// A stage that ends while its button is halfway through a beat leaves the button at its own size,
// so the beat of its next stage is no bigger than the first.
TEST_F(WashFixture, AButtonWhoseStageEndsMidBeatGoesBackToItsSize) {
  open(3);
  auto scaleOf = [&](size_t k) { return m->buttons[k]->transform().localScale().x; };
  Ref<GameObject> shampoo = choose(0);
  // Steps frame by frame until the button has visibly grown; the limit of 120 frames keeps a
  // button that does not beat from hanging the test, and the assertion after it reports that case.
  for (int i = 0; i < 120 && scaleOf(0) < 1.05f; ++i) world.frames(1);
  ASSERT_GT(scaleOf(0), 1.05f);
  m->ShampoDropCollider(shampoo, m->shampoDropParent->child(0));
  EXPECT_FALSE(pulsing(0));
  EXPECT_EQ(scaleOf(0), 1);
  // Moves on to the second cycle, whose first stage uses button 0 again, so the same button beats
  // a second time.
  m->done1();
  world.seconds(1.1);
  ASSERT_TRUE(pulsing(0));
  float biggest = 0;
  // Sixty frames are sampled for the largest size. The peak has to be 1.1 as before; a beat built
  // on a leftover size above 1.05 would go past it.
  for (int i = 0; i < 60; ++i) world.frames(1), biggest = std::max(biggest, scaleOf(0));
  EXPECT_NEAR(biggest, 1.1f, 0.01f);
}

TEST_F(WashFixture, InTheSecondCycleTheWaterStageLocksButtonTwoAndPassesToButtonFive) {
  open(3);
  m->isSecond = true;
  choose(2);
  EXPECT_FALSE(pressable(2));
  // Choosing the tool already closed the button, so it is opened by hand to prove that the end of
  // the water stage closes it as well.
  m->buttons[2]->getComponent<Image>()->raycastTarget = true;
  m->WaterDropCollider(m->Tools[2], m->WaterParent->child(0));
  EXPECT_FALSE(pressable(2));
  EXPECT_TRUE(pulsing(5) && pressable(5));
  EXPECT_FALSE(pulsing(3));
}

TEST_F(WashFixture, TheSecondCyclesShampooOpensTheRollerAndHidesTheWater) {
  open(3);
  m->isSecond = true;
  // Drops start undrawn, so one is switched on first; otherwise the check that the stage hides
  // them would pass without any work done.
  m->WaterParent->child(0)->getComponent<SpriteRenderer>()->setEnabled(true);
  m->ShampoDropCollider(choose(0), m->shampoDropParent->child(0));
  EXPECT_TRUE(pressable(4));
  EXPECT_TRUE(m->RollerButton->activeSelf());
  EXPECT_FALSE(m->WaterParent->child(0)->getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(pulsing(1));
}

// The done button of the second cycle may come before the roller has finished: the roller goes with
// the cycle instead of running in the third, where its next button is not shown.
TEST_F(WashFixture, ASecondCycleEndedEarlyTakesTheRollerWithIt) {
  open(3);
  m->isSecond = true;
  m->ShampoDropCollider(choose(0), m->shampoDropParent->child(0));
  m->StartRoller();
  world.frames(10);
  m->done1();
  EXPECT_FALSE(m->RollerButton->activeSelf());
  EXPECT_FALSE(m->isRoller);
  EXPECT_FALSE(m->roller->child(0)->getComponent<MoveHelperGen>()->enabled());
  // The bar need not be empty here; what matters is that ten more frames leave it unchanged, so
  // the roller has really stopped counting.
  float left = bar();
  world.frames(10);
  EXPECT_EQ(bar(), left);
}

// ---------------------------------------------------------------- the roller

// Held through the pause panel, the roller waits with the game.
TEST_F(WashFixture, TheRollerHeldWhileThePauseHoldsTheGameDoesNotCount) {
  open(3);
  m->RollerButton->setActive(true);
  m->StartRoller();
  world.frames(10);
  float before = bar();
  Time::setTimeScale(0);
  // More frames than the roughly 490 a full roll takes, so a roller that ignored the stopped clock
  // would have finished and hidden its button.
  world.frames(600);
  Time::setTimeScale(1);
  EXPECT_EQ(bar(), before);
  EXPECT_TRUE(m->RollerButton->activeSelf());
}

TEST_F(WashFixture, LettingGoOfTheRollerPausesItAndItEndsAfterAbout490FramesOfHolding) {
  open(3);
  m->RollerButton->setActive(true);
  m->StartRoller();
  EXPECT_EQ(m->RollerButton->transform().localScale().x, 0.7f);
  EXPECT_FALSE(m->RollerButton->getComponent<ScaleHelper2>()->enabled());
  EXPECT_TRUE(m->roller->child(0)->getComponent<MoveHelperGen>()->enabled());
  // Each held frame adds 0.002 to the bar, so 245 frames give 0.49, half of the whole roll.
  world.frames(245);
  m->stopRoller();
  float held = bar();
  EXPECT_NEAR(held, 0.49f, 0.005f);
  EXPECT_EQ(m->RollerButton->transform().localScale().x, 0.82f);
  EXPECT_FALSE(m->roller->child(0)->getComponent<MoveHelperGen>()->enabled());
  world.frames(100);
  EXPECT_EQ(bar(), held);

  m->StartRoller();
  int frames = 0;
  // The second hold continues from 0.49. The roll ends near 490 frames in total, which is 490 *
  // 0.002 = 0.98, slightly before a full bar; the limit of 600 stops the loop if it does not end.
  while (m->isRoller && frames < 600) {
    world.frames(1);
    ++frames;
  }
  EXPECT_NEAR(245 + frames, 490, 2);
  EXPECT_FALSE(m->RollerButton->activeSelf());
  EXPECT_FALSE(barShown());
  EXPECT_TRUE(pulsing(5));
  world.seconds(4.2);
  EXPECT_FALSE(m->roller->activeSelf());
}

// The hose's button opens with the roller's: pressed after some rolling, it keeps the roll.
TEST_F(WashFixture, TheHoseChosenDuringTheRollerStageKeepsTheRollersProgress) {
  open(3);
  m->isSecond = true;
  m->ShampoDropCollider(choose(0), m->shampoDropParent->child(0));
  ASSERT_TRUE(m->RollerButton->activeSelf());
  m->StartRoller();
  world.frames(100);
  m->stopRoller();
  float rolled = bar();
  // Button 4 is named "5", so this brings Tools[5]. Choosing it hides the bar, yet the progress
  // must survive: 100 frames left 0.2, and one more frame of rolling has to show 0.202 rather than
  // 0.002.
  choose(4);
  EXPECT_FALSE(barShown());
  m->StartRoller();
  world.frames(1);
  EXPECT_NEAR(bar(), rolled + 0.002f, 1e-4);
  EXPECT_TRUE(barShown());
}

TEST_F(WashFixture, TheRollerBringsTheWaterBackDropByDrop) {
  open(3);
  // The towel stage hides this group, so the roller has to activate it before single drops can
  // appear.
  m->WaterParent->setActive(false);
  m->RollerButton->setActive(true);
  m->StartRoller();
  EXPECT_TRUE(m->WaterParent->activeSelf());
  auto shown = [&](size_t i) { return m->WaterParent->child(i)->getComponent<SpriteRenderer>()->enabled(); };
  // At 0.25 s the first drop is drawn and the second is not, which proves they come one after
  // another; by 0.65 s the third is there.
  world.seconds(0.25);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  world.seconds(0.4);
  EXPECT_TRUE(shown(2));
}

// ---------------------------------------------------------------- rubbing

TEST_F(WashFixture, ADustPatchFadesBelowThreeTenthsAfterAbout350StepsOfRubbingAndTwoEndTheStage) {
  open(3);
  m->isSecond = true;
  auto brush = choose(5);  // named "4": the tyre brush
  ASSERT_EQ(m->ToolNumber, 4);
  auto patchAt = [&](size_t i) { return m->TyreDustParent->child(i); };
  brush->transform().setPosition(patchAt(0)->transform().position());
  int frames = 0;
  float barBefore = 0;
  while (patchAt(0)->activeSelf() && frames < 600) {
    // Read before the frame runs, because the frame that finishes the patch may change the bar.
    // The last reading is therefore the highest one, 350 * 0.002 = 0.7.
    barBefore = bar();
    world.frames(1);
    ++frames;
  }
  // 60 frames and 50 steps a second: about 350 reports, each taken once although both the brush
  // and its child 0 rub the patch.
  EXPECT_NEAR(frames * 50.0 / 60.0, 350, 3);
  EXPECT_NEAR(barBefore, 0.7f, 0.01f);
  EXPECT_FALSE(patchAt(0)->child(0)->activeSelf());
  EXPECT_EQ(m->counter, 1);
  EXPECT_TRUE(m->TyreDustParent->activeSelf());

  brush->transform().setPosition(patchAt(1)->transform().position());
  // 350 steps at 50 a second take 7 s, so 7.2 s finish the second patch with a little to spare.
  world.seconds(7.2);
  EXPECT_FALSE(m->TyreDustParent->activeSelf());
  EXPECT_FALSE(pulsing(5) || pressable(5));
  EXPECT_TRUE(pulsing(3) && pressable(3));
  EXPECT_FALSE(m->Tools[4]->getComponent<BoxCollider2D>()->enabled());
}

TEST_F(WashFixture, TheShinerStageEndsAfterAbout195ReportsAndKeepsTheBarFull) {
  open(3);
  m->Third = true;
  m->DummyCollider->setActive(true);
  int reports = 0;
  while (m->DummyCollider->activeSelf() && reports < 300) {
    m->shinerCollider();
    ++reports;
  }
  // Each report adds 0.005, so 195 of them give 0.975. Unlike a mark stage, this one leaves the
  // bar up and does not reset it.
  EXPECT_NEAR(reports, 195, 1);
  EXPECT_FALSE(m->Tools[6]->child(0)->activeSelf());
  EXPECT_FALSE(m->Tools[6]->getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(pulsing(1));
  EXPECT_FALSE(pulsing(6) || pressable(6));
  EXPECT_GE(bar(), 0.97f);
  EXPECT_TRUE(barShown());
}

TEST_F(WashFixture, TheShinerReportsEveryStepItRubsTheDullSpots) {
  open(3);
  m->Third = true;
  m->DummyCollider->setActive(true);
  auto shiner = choose(6);
  shiner->transform().setPosition(m->DummyCollider->transform().position());
  world.seconds(1.0);
  // One second holds about 50 steps, giving 0.25; the margin of 0.02 allows for four reports. Both
  // triggers of the shiner touch the spot, so counting each of them would give about 0.5.
  EXPECT_NEAR(bar(), 50 * 0.005f, 0.02f);
}

// ---------------------------------------------------------------- cycles

TEST_F(WashFixture, BetweenCyclesTheVehicleDrivesOutAndBackAndThePanelSlidesIn) {
  open(3);
  auto carrier = m->CurrentCar->parent();
  auto panel = m->buttons[0]->parent();
  Vec3 home = panel->transform().localPosition();
  // The panel's own starting place is made the target of its slide, so the end of the slide can be
  // compared with home.
  m->RightPos->transform().setLocalPosition(home);
  m->isSecond = true;
  m->done1();
  EXPECT_FALSE(m->buttons[0]->activeSelf());
  // The carrier is still on its way out to the right at 2.9 s, has jumped to the left side by 3.1
  // s, and is back at 0 by 6.2 s.
  world.seconds(2.9);
  EXPECT_GT(carrier->transform().localPosition().x, 12);
  world.seconds(0.2);
  EXPECT_LT(carrier->transform().position().x, -12);
  EXPECT_TRUE(m->Third);
  EXPECT_TRUE(m->DummyCollider->activeSelf());
  EXPECT_TRUE(pulsing(6));
  for (size_t k : {size_t(1), size_t(2), size_t(3), size_t(6)}) EXPECT_TRUE(m->buttons[k]->activeSelf()) << k;
  world.seconds(3.1);
  EXPECT_NEAR(carrier->transform().localPosition().x, 0, 1e-3);
  EXPECT_NEAR(distance(panel->transform().localPosition(), home), 0, 1e-2);
}

// The first button of the next cycle pulses while the vehicle is still driving in; a tool chosen
// then goes back to the tray when the vehicle arrives, and its button opens again. A stage that was
// finished meanwhile stays finished.
TEST_F(WashFixture, AToolChosenWhileTheVehicleDrivesInCanBeChosenAgainOnceItArrives) {
  struct Case {
    bool second;
    size_t first;
  };
  for (Case c : {Case{false, 0}, Case{true, 6}}) {
    // Five marks end at the second touch (5 - 3 = 2), so the single report below leaves the stage
    // unfinished and its count has to be dropped when the vehicle arrives.
    open(5);
    m->isSecond = c.second;
    m->done1();
    world.seconds(1.1);
    ASSERT_TRUE(pressable(c.first));
    Ref<GameObject> t = choose(c.first);
    if (c.first == 0) m->ShampoDropCollider(t, m->shampoDropParent->child(0));
    // 1.1 s, the 0.6 s inside choose() and these 1.5 s add up to 3.2 s after done1(), just past
    // the moment the vehicle changes sides.
    world.seconds(1.5);
    EXPECT_TRUE(pressable(c.first)) << c.first;
    EXPECT_TRUE(pulsing(c.first)) << c.first;
    EXPECT_EQ(m->counter, 0);
    EXPECT_FALSE(barShown());
  }
  open(3);
  m->isSecond = true;
  m->done1();
  world.seconds(1.1);
  // 200 reports exceed the roughly 195 the stage needs, so it is certainly finished before the
  // arrival.
  for (int i = 0; i < 200; ++i) m->shinerCollider();  // the shiner done while it drives in
  world.seconds(2.1);
  EXPECT_FALSE(pressable(6));
  EXPECT_TRUE(pressable(1));
}

// A tool chosen before the next cycle's vehicle is back brings no done button, so the cycle cannot
// end before it has begun; chosen again once the vehicle drives in, it does. The next tool, chosen
// after the first stage was finished meanwhile, can be chosen again too.
TEST_F(WashFixture, ADoneButtonComesOnlyWithAToolChosenOnceTheNextVehicleDrivesIn) {
  struct Case {
    bool second;
    size_t first;
    // A pointer to member names the done button that belongs to the coming cycle: doneBtn2 for the
    // second and done3 for the third.
    Ref<GameObject> WashingManager::*done;
  };
  for (Case c : {Case{false, 0, &WashingManager::doneBtn2}, Case{true, 6, &WashingManager::done3}}) {
    open(5);
    m->isSecond = c.second;
    m->done1();
    world.seconds(1.1);
    choose(c.first);
    EXPECT_FALSE(((*m).*c.done)->activeSelf()) << c.first;
    EXPECT_FALSE(m->done->activeSelf()) << c.first;
    world.seconds(1.5);
    choose(c.first);
    EXPECT_TRUE(((*m).*c.done)->activeSelf()) << c.first;
  }
  open(3);
  m->isSecond = true;
  m->done1();
  world.seconds(1.1);
  choose(6);
  for (int i = 0; i < 200; ++i) m->shinerCollider();
  // Button 1 takes over once the shiner is done, and choosing its tool closes it; the arrival must
  // then open this button again, not the shiner's.
  choose(1);
  world.seconds(1.5);
  EXPECT_TRUE(pulsing(1));
  EXPECT_TRUE(pressable(1));
}

// The second cycle's towel leaves its foam and drops drawn; the third cycle's sponge and water gun
// put them on again. A second cycle ended before its tyre brush leaves the wheels clean too, as no
// later stage brushes them.
TEST_F(WashFixture, TheThirdCycleStartsWithoutFoamDropsOrTyreDust) {
  open(3);
  m->isSecond = true;
  // Draws the foam and drops by hand, as a towel stage would have left them, while the dust is
  // left unbrushed because the cycle ends at once.
  for (GameObject* group : {&*m->spongeParent, &*m->WaterParent})
    for (size_t i = 0; i < group->childCount(); ++i) group->child(i)->getComponent<SpriteRenderer>()->setEnabled(true);
  m->done1();
  world.seconds(1.1);
  for (GameObject* group : {&*m->spongeParent, &*m->WaterParent})
    for (size_t i = 0; i < group->childCount(); ++i)
      EXPECT_FALSE(group->child(i)->getComponent<SpriteRenderer>()->enabled()) << group->name << i;
  // Asks about the hierarchy, so it holds whether the group itself or a parent was switched off.
  EXPECT_FALSE(m->TyreDustParent->activeInHierarchy());
}

TEST_F(WashFixture, TheLastTowelShowsThePopUpAndPutsEverythingAway) {
  open(3);
  // Both flags together mean the third cycle, where the towel ends the wash instead of starting
  // another cycle.
  m->isSecond = m->Third = true;
  m->TowelCollider(choose(3), m->WaterParent->child(0));
  EXPECT_TRUE(m->LevelupPop->activeSelf());
  for (auto& b : m->buttons) EXPECT_FALSE(b->activeSelf());
  for (auto& t : m->Tools) EXPECT_FALSE(t->activeSelf());
  world.seconds(3.1);
  // The carrier stays out at x = 14; no further cycle brings it back.
  EXPECT_NEAR(m->CurrentCar->parent()->transform().localPosition().x, 14, 1e-3);
}

}  // namespace
