#include <cmath>
#include <string>

#include "animation/Rotate.h"
#include "workshop/ToolDrag1.h"
#include "workshop/WorkshopFixture.h"

using namespace pf;
using namespace workshop_test;

namespace {

using Washing = Bay;

float alpha(const Ref<GameObject>& obj) { return obj->getComponent<SpriteRenderer>()->color().a; }

// Fills the vehicle's soap set up to `count` spots.
void soapSpots(TestWorld& world, AssemblyManagerNew& m, size_t count) {
  world.build([&] {
    while (m.SoapBubblesParen->childCount() < count) spot("Extra", m.SoapBubblesParen, {}, "soapBubble");
  });
}

TEST_F(Washing, TenSoapSpotsFinishTheSoapOnTheSeventhAndTheRinseOnTheEighth) {
  open("Cem2");
  soapSpots(world, *m, 10);
  auto soap = m->SoapTool->getComponent<ToolDragNNew>();
  for (int i = 0; i < 6; ++i) m->SoapCounter();
  EXPECT_FALSE(slotOpen(2));
  EXPECT_TRUE(soap->enabled());
  m->SoapCounter();
  EXPECT_TRUE(slotOpen(2));
  EXPECT_TRUE(soap->isStop);
  EXPECT_FALSE(soap->enabled());

  auto gun = m->WaterTool->getComponent<ToolDragNNew>();
  for (int i = 0; i < 7; ++i) m->WaterCounter();
  EXPECT_NEAR(m->StatusSlider->value(), 0.7f, 1e-4);
  EXPECT_TRUE(gun->enabled());
  m->WaterCounter();
  EXPECT_TRUE(gun->isStop);
  EXPECT_EQ(m->StatusSlider->value(), 0);
}

// The soap called in again once it is on (its slot, a wheel's end) arms nothing before the shower,
// and soap rubbed on foam under the water gun leaves that foam to be rinsed: the rinse still ends.
TEST_F(Washing, SoapCalledInAgainLeavesTheRinseToEnd) {
  open("Cem2");
  soapSpots(world, *m, 10);
  for (int i = 0; i < 7; ++i) m->SoapCounter();
  m->skip();  // the soap's slot, pressed again
  world.seconds(1.1);
  auto spotAt = [&](size_t i) { return m->SoapBubblesParen->child(i); };
  auto armed = [&](size_t i) { return spotAt(i)->getComponent<Collider2D>()->enabled(); };
  for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(armed(i)) << i;
  EXPECT_TRUE(m->SoapTool->getComponent<ToolDragNNew>()->enabled());

  for (size_t i = 0; i < 10; ++i) spotAt(i)->getComponent<Collider2D>()->setEnabled(true);  // the shower's
  auto contact = [&](size_t i, bool water) {  // as the soap's and the water gun's contacts do
    spotAt(i)->getComponent<SpriteRenderer>()->setEnabled(!water);
    spotAt(i)->getComponent<Collider2D>()->setEnabled(false);
    water ? m->WaterCounter() : m->SoapCounter();
  };
  for (size_t i = 0; i < 3; ++i) contact(i, true);
  contact(5, false);
  EXPECT_TRUE(armed(5));
  EXPECT_FALSE(armed(0));
  EXPECT_TRUE(m->SoapTool->getComponent<ToolDragNNew>()->enabled());
  for (size_t i = 3; i < 8; ++i) contact(i, true);
  EXPECT_TRUE(m->WaterTool->getComponent<ToolDragNNew>()->isStop);  // rinsed
}

TEST_F(Washing, ASetSmallerThanItsMarginFinishesOnTheFirstSpot) {
  open("Cem2");
  world.build([&] {
    for (size_t i = m->SoapBubblesParen->childCount(); i-- > 2;) m->SoapBubblesParen->child(i)->setParent({});
  });
  ASSERT_EQ(m->SoapBubblesParen->childCount(), 2u);
  m->SoapCounter();
  EXPECT_TRUE(slotOpen(2));
}

// 0.997 per contact step from full opacity: a spot counts below 0.4, after 305 steps.
TEST_F(Washing, TheSpongeCountsASpotAfterAbout305StepsAndFinishesOnTheFifth) {
  open("Cem2");
  auto first = m->SoapBubblesParen->child(0);
  first->getComponent<Collider2D>()->setEnabled(true);
  int steps = 0;
  while (first->getComponent<Collider2D>()->enabled() && steps < 400) {
    m->spongeCollider(first);
    ++steps;
  }
  EXPECT_EQ(steps, int(std::ceil(std::log(0.4) / std::log(0.997))));
  EXPECT_LE(alpha(first), 0.4f);
  // Without its clip, the first roller ends the switching-off there; the stage still ends.
  m->Roller1->getComponent<Animation>()->setEnabled(false);
  destroy(Ref<Component>(m->Roller1->getComponent<Animation>()));
  m->Roller2->getComponent<BoxCollider2D>()->setEnabled(true);
  world.frames(1);
  for (size_t i = 1; i < 5; ++i) {
    auto s = m->SoapBubblesParen->child(i);
    while (alpha(s) > 0.4f) m->spongeCollider(s);
    if (i < 4) EXPECT_FALSE(slotOpen(3)) << i;
  }
  EXPECT_TRUE(slotOpen(3));
  EXPECT_TRUE(m->FullScreenParti->isPlaying());
  EXPECT_FALSE(m->Roller1->getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(m->Roller2->getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(m->Sponge->getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(m->Sponge->getComponent<ToolDrag1>()->isDone);  // a held sponge no longer follows the pointer
  world.seconds(1.1);
  EXPECT_FALSE(m->Roller1->parent()->activeSelf());
  EXPECT_NEAR(m->sb2->value(), 0.43f, 1e-4);  // the tool bar scrolled on to the next slots
}

// The shared slider fades whatever is being wiped; a spot is done at 0.1, which resets it.
TEST_F(Washing, WipingFadesSpotsTogetherAndEachFinishedSpotStartsAfresh) {
  open("Cem2");
  Ref<GameObject> a, b;
  world.build([&] {
    a = spot("A", {}, {}, "dust");
    b = spot("B", {}, {}, "dust");
  });
  for (auto& s : {a, b}) s->getComponent<SpriteRenderer>()->setEnabled(true);
  int steps = 0;
  while (a->getComponent<SpriteRenderer>()->enabled() && steps < 100) {
    m->DustCollider(m->ClothTool, a);
    ++steps;
  }
  EXPECT_NEAR(steps, 45, 1);
  EXPECT_EQ(m->StatusSlider->value(), 0);
  for (int i = 0; i < 10; ++i) {
    m->DustCollider(m->ClothTool, a);
    m->DustCollider(m->ClothTool, b);
  }
  EXPECT_NEAR(alpha(a), alpha(b), 0.021f);
  EXPECT_NEAR(alpha(b), 1 - 20 * 0.02f, 1e-3);
}

// The broom held still on one piece of garbage, for as long as three pieces take: the piece is
// swept once, and the stage waits for the other two.
TEST_F(Washing, AToolHeldStillOnASweptSpotCountsItOnce) {
  open("Cem2");
  Ref<GameObject> garbage;
  world.build([&] {
    m->Broom = tool("Broom", {0, -3, 0}, {}, "broomCollider");
    m->Broom->child(0)->setActive(true);
    m->Wiper = tool("Wiper", {20, 0.52f, 0});
    m->WaterParentZ = GameObject::create("WaterParentZ");
    m->SpiderParentZ = GameObject::create("SpiderParentZ");
    m->DustParentZ = GameObject::create("DustParentZ");
    for (int i = 0; i < 3; ++i) spot("Garbage", m->DustParentZ, {float(i) * 3, -3, 0}, "garbage");
  });
  garbage = m->DustParentZ->child(0);
  garbage->getComponent<SpriteRenderer>()->setEnabled(true);
  garbage->getComponent<Collider2D>()->setEnabled(true);
  world.seconds(7);  // 350 physics steps; 90 sweep one piece
  EXPECT_FALSE(garbage->getComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(m->Broom->getComponent<ToolDragNNew>()->enabled());
  EXPECT_NEAR(m->Wiper->transform().position().x, 20, 1e-3);
}

// Another stage started in between (the tyre brush's slot) zeroes the shared count: the pieces
// already swept still count, so the last piece ends the sweeping.
TEST_F(Washing, SweepingEndsOnItsLastPieceAcrossAnotherStagesStart) {
  open("Cem2");
  world.build([&] {
    m->Broom = tool("Broom", {0, -3, 0}, {}, "broomCollider");
    m->Wiper = tool("Wiper", {20, 0.52f, 0});
    m->TyreTool = tool("TyreTool", {20, 1.67f, 0});
    m->WaterParentZ = GameObject::create("WaterParentZ");
    m->SpiderParentZ = GameObject::create("SpiderParentZ");
    m->DustParentZ = GameObject::create("DustParentZ");
    for (int i = 0; i < 3; ++i) spot("Garbage", m->DustParentZ, {float(i) * 3, -3, 0}, "garbage");
  });
  auto sweep = [&](size_t i) {
    auto piece = m->DustParentZ->child(i);
    piece->getComponent<SpriteRenderer>()->setEnabled(true);
    for (int step = 0; step < 200 && piece->getComponent<SpriteRenderer>()->enabled(); ++step)
      m->BroomCollider(m->Broom->child(0), piece);
  };
  sweep(0);
  sweep(1);
  m->ShowTyreTool();
  EXPECT_TRUE(m->Broom->getComponent<ToolDragNNew>()->enabled());
  sweep(2);
  EXPECT_FALSE(m->Broom->getComponent<ToolDragNNew>()->enabled());
  world.seconds(1.1);
  EXPECT_NEAR(m->Wiper->transform().position().x, 5.26f, 0.01f);
}

// The same for the drying cloth: the drops already dried count after the broom's button.
TEST_F(Washing, DryingEndsOnItsDropsAcrossAnotherStagesStart) {
  open("Cem2");
  world.build([&] {
    m->Broom = tool("Broom", {20, 0.26f, 0});
    m->DustParentZ = GameObject::create("DustParentZ");
    for (int i = 0; i < 10; ++i) {
      auto drop = spot("Drop", m->WaterBubbleParent, {float(i) - 5, 1, 0}, "WaterBubble");
      drop->getComponent<Collider2D>()->setEnabled(true);  // as the cloth's coming arms them
      drop->getComponent<SpriteRenderer>()->setEnabled(true);
    }
  });
  auto dry = [&](size_t i) {  // as the cloth's contact does
    auto drop = m->WaterBubbleParent->child(i);
    drop->getComponent<Collider2D>()->setEnabled(false);
    drop->getComponent<SpriteRenderer>()->setEnabled(false);
    m->WaterCounter3();
  };
  for (size_t i = 0; i < 5; ++i) dry(i);
  m->Cleaning();
  for (size_t i = 5; i < 7; ++i) dry(i);
  EXPECT_FALSE(slotOpen(4));
  dry(7);
  EXPECT_TRUE(slotOpen(4));
}

// The wiper's puddles and the blower's nuts share their tag; each tool takes only its own.
TEST_F(Washing, TheWiperAndTheBlowerLeaveEachOthersSpots) {
  open("Cem2");
  Ref<GameObject> puddle, nut;
  world.build([&] {
    m->Wiper = tool("Wiper", {20, 0.52f, 0}, {}, "wiperCollider");
    m->WaterParentZ = GameObject::create("WaterParentZ");
    puddle = spot("Puddle", m->WaterParentZ, {0, -4, 0}, "nut");
    nut = spot("Nut", GameObject::create("BlowerNuts"), {2, -3, 0}, "nut");
    for (auto& s : {puddle, nut}) {
      s->getComponent<SpriteRenderer>()->setEnabled(true);
      s->addComponent<Rotate>()->setEnabled(false);
    }
  });
  struct Case {
    const char* tool;
    Ref<GameObject> spot;
    bool taken;
  };
  const Case cases[] = {{"blower", puddle, false}, {"wiper", nut, false}, {"wiper", puddle, true}};
  for (const Case& c : cases) {
    m->StatusSlider->setValue(0);
    if (std::string(c.tool) == "blower")
      m->BlorCollider(m->BlorTool->child(0), c.spot);
    else
      m->wiperCollider(m->Wiper->child(0), c.spot);
    world.seconds(1.1);
    std::string row = std::string(c.tool) + " on " + c.spot->name;
    ASSERT_TRUE(c.spot) << row;
    EXPECT_EQ(c.spot->getComponent<SpriteRenderer>()->color().a < 1, c.taken) << row;
    EXPECT_FALSE(c.spot->getComponent<Rotate>()->enabled()) << row;
  }
}

TEST_F(Washing, TheRollersTakeTurnsTogetherAndTheLatePipeStartOutlivesAQuickStop) {
  open("Cem2");
  m->StartRoller();
  EXPECT_EQ(m->sr1->sprite, "one");
  EXPECT_EQ(m->sr2->sprite, "one");
  EXPECT_TRUE(m->Roller1->getComponent<BoxCollider2D>()->enabled());
  world.frames(3);
  m->StopRoller();
  EXPECT_FALSE(m->WaterPipes->getComponent<MoveHelperGen>()->enabled());
  EXPECT_FALSE(m->Roller1->getComponent<BoxCollider2D>()->enabled());
  world.seconds(0.25);
  EXPECT_TRUE(m->WaterPipes->getComponent<MoveHelperGen>()->enabled());
  EXPECT_FALSE(m->Roller1->getComponent<MoveHelperGen>()->enabled());
  EXPECT_EQ(m->sr1->sprite, "one");  // the turns stopped with the rollers

  m->StartRoller();
  world.seconds(0.1);
  EXPECT_EQ(m->sr1->sprite, m->sr2->sprite);
  std::string before = m->sr1->sprite;
  world.seconds(0.1);
  EXPECT_EQ(m->sr1->sprite, m->sr2->sprite);
  EXPECT_NE(m->sr1->sprite, before);
}

TEST_F(Washing, BlownNutsGoWithinASecondAndTheSixthOpensTheNextSlot) {
  open("Cem2");
  std::vector<Ref<GameObject>> nuts;
  world.build([&] {
    for (int i = 0; i < 6; ++i) {
      auto nut = scenes::sprite("nut", {}, "panel", {float(i), -3, 0}, {0.4f, 0.4f});
      nut->tag = "nut";
      nut->addComponent<BoxCollider2D>();
      nut->addComponent<Rotate>()->setEnabled(false);
      nuts.push_back(nut);
    }
  });
  auto blower = m->BlorTool->getComponent<ToolDragNNew>();
  for (int i = 0; i < 5; ++i) m->BlorCollider(m->BlorTool->child(0), nuts[size_t(i)]);
  EXPECT_FALSE(nuts[0]->getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(nuts[0]->getComponent<Rotate>()->enabled());
  EXPECT_FALSE(slotOpen(1));
  EXPECT_FALSE(blower->isStop);
  world.seconds(0.5);
  m->BlorCollider(m->BlorTool->child(0), nuts[5]);
  EXPECT_TRUE(slotOpen(1));
  EXPECT_TRUE(blower->isStop);
  world.seconds(0.55);
  EXPECT_FALSE(nuts[0]);  // 1 s after its hit, halfway along its way out
  EXPECT_TRUE(nuts[5]);
  world.seconds(0.5);
  EXPECT_FALSE(nuts[5]);
}

// A tool a stage calls in: held at (x, y) and dragged one unit right, does it follow?
bool follows(TestWorld& world, const Ref<GameObject>& tool) {
  Vec3 at = tool->transform().position();
  world.press({at.x, at.y});
  world.frames(2);
  world.moveTo({at.x + 1, at.y});
  world.frames(2);
  bool moved = tool->transform().position().x > at.x + 0.9f;
  world.release();
  world.frames(1);
  return moved;
}

// The first pass leaves the soap, the water gun and the cloth locked; the second pass calls each of
// them in again, and each must take the child's hand.
TEST_F(Washing, TheSecondPassCallsInToolsTheFirstPassLocked) {
  open("Dump2");
  world.build([&] {
    m->ClothTool->addComponent<ScaleHelper2>()->setEnabled(false);
    m->SoapBubblesParen2 = GameObject::create("SoapBubblesParen2");
    for (int i = 0; i < 4; ++i) spot("Foam", m->SoapBubblesParen2, {}, "soapBubble2");
    m->DustParent2 = GameObject::create("DustParent2");
    m->BinItemParnt = GameObject::create("BinItemParnt");
  });
  for (int i = 0; i < 2; ++i) m->SoapCounter();
  for (int i = 0; i < 3; ++i) m->WaterCounter();
  m->WaterCounter3();  // no drops: the drying ends at once, and the cloth leaves locked
  world.seconds(1.1);
  for (const auto& tool : {m->SoapTool, m->WaterTool, m->ClothTool})
    ASSERT_TRUE(tool->getComponent<ToolDragNNew>()->isStop) << tool->name;

  m->ClickNext1();
  world.seconds(4.1);
  EXPECT_TRUE(follows(world, m->SoapTool));
  m->SoapCounter2();
  world.seconds(3.1);
  EXPECT_NEAR(m->WaterTool->transform().position().x, 2.33f, 0.01f);
  EXPECT_TRUE(follows(world, m->WaterTool));
  for (int i = 0; i < 2; ++i) m->WaterCounterN();
  world.seconds(0.7);
  EXPECT_NEAR(m->ClothTool->transform().position().x, 4.67f, 0.01f);
  EXPECT_TRUE(follows(world, m->ClothTool));
}

// The vehicle's drops serve both passes: the drying that a rinse brings takes them for its own pass,
// whatever pass tagged them last, so the cloth ends the drying that is under way.
TEST_F(Washing, EachRinseHandsTheDropsToItsOwnDrying) {
  struct Case {
    const char* before;
    void (AssemblyManagerNew::*rinse)();
    const char* after;
  };
  for (const Case& c : {Case{"WaterBubble2", &AssemblyManagerNew::WaterCounter, "WaterBubble"},
                        Case{"WaterBubble", &AssemblyManagerNew::WaterCounterN, "WaterBubble2"}}) {
    open("Fire2");
    world.build([&] {
      m->ClothTool->addComponent<ScaleHelper2>();
      m->SoapBubblesParen2 = GameObject::create("SoapBubblesParen2");
      for (int i = 0; i < 3; ++i) spot("Drop", m->WaterBubbleParent, {float(i), 1, 0}, c.before);
    });
    for (int i = 0; i < 3; ++i) ((*m).*c.rinse)();  // three of five spots, or of none
    world.seconds(1.1);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m->WaterBubbleParent->child(i)->tag, c.after) << c.after;
  }
}

// The mirror: the drying cloth comes back for four dust spots, then the second cloth for two
// smudges; the hint rings it shows while held go with it, and the next slot opens.
TEST_F(Washing, TheMirrorClothsWipeTheDustThenTheCloseUpAndOpenSlotFive) {
  open("Cem2");
  Ref<GameObject> dust, smudges;
  world.build([&] {
    m->ClothTool->addComponent<ScaleHelper2>()->setEnabled(false);
    m->Cloth2 = tool("cloth2", {20, 1.8f, 0}, {}, "ClothCollider2");
    dust = GameObject::create("MirrorDust");
    for (int i = 0; i < 4; ++i) spot("Dust", dust, {float(i) - 2, 1.5f, 0}, "dust");
    m->MirrorDust = dust;
    m->MirrorPopUp = GameObject::create("MirrorPopUp");
    m->MirrorPopUp->setActive(false);
    smudges = GameObject::create("Smudges");
    for (int i = 0; i < 2; ++i) spot("Smudge", smudges, {}, "nut2");
  });
  m->WaterCounter3();  // the drying ends with the cloth locked away
  world.seconds(1.1);
  m->ShowMirrorCloth();
  EXPECT_TRUE(dust->child(0)->getComponent<SpriteRenderer>()->enabled());
  EXPECT_TRUE(dust->child(0)->getComponent<Collider2D>()->enabled());
  world.seconds(0.6);
  EXPECT_TRUE(follows(world, m->ClothTool));

  for (size_t i = 0; i < 4; ++i)
    while (dust->child(i)->getComponent<SpriteRenderer>()->enabled()) m->DustCollider(m->ClothTool, dust->child(i));
  EXPECT_TRUE(m->MirrorPopUp->activeSelf());
  EXPECT_FALSE(dust->child(0)->getComponent<Collider2D>()->enabled());  // wiped dust counts no more
  world.seconds(1.1);
  EXPECT_NEAR(m->Cloth2->transform().position().x, 5.15f, 0.01f);
  EXPECT_FALSE(slotOpen(5));

  Ref<GameObject> ring = m->DentedCar->child(0)->child(8)->child(0)->child(0);
  ring->setActive(true);  // as while the second cloth is held
  for (size_t i = 0; i < 2; ++i)
    while (smudges->child(i)->getComponent<SpriteRenderer>()->color().a > 0.1f)
      m->DustCollider2(m->Cloth2, smudges->child(i));
  EXPECT_TRUE(slotOpen(5));
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_FALSE(m->Cloth2->getComponent<ToolDragNNew>()->enabled());
  world.seconds(1.1);
  EXPECT_FALSE(m->MirrorPopUp->activeSelf());  // the close-up goes with the cloth
}

}  // namespace
