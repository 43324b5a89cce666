/*
 * Drives the workshop's manager through its public calls on the fixture's bay and checks the scene
 * it leaves behind: positions, active flags, colliders, stored preferences and the active scene.
 * Each test opens a scene by name, some with a truck number, calls the manager as a button would,
 * and lets simulated frames or seconds pass where a move or fade takes time. The scene name
 * matters, because several calls behave differently from bay to bay.
 */
#include <string>

#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "workshop/WorkshopFixture.h"

using namespace pf;
using namespace workshop_test;

namespace {

using Workshop = Bay;

// One bay for the lift. snaps tells whether the vehicle jumps to snappedY when the lift reaches
// the top or keeps the height it has crept up to; snappedY is read only when snaps is true.
struct LiftCase {
  const char* scene;
  bool snaps;
  float snappedY;
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.scene; }

class Lift : public Bay, public ::testing::WithParamInterface<LiftCase> {};

// While held, the lift moves 0.07 a frame and the vehicle 0.0005. Five frames, a stop and six more
// make 11 steps, 0.77 in all, which just passes the top at -90; after ten steps (0.70) it is still
// below. The height is then cut to exactly -90.
TEST_P(Lift, StopsWhenLetGoResumesAndEndsOnceAtTheTop) {
  const LiftCase& c = GetParam();
  open(c.scene);
  m->BaseUp();
  world.frames(5);
  m->BaseDown();
  float held = baseY();
  EXPECT_NEAR(held, kBaseStartY + 5 * 0.07f, 1e-3);
  EXPECT_NEAR(carY(), kVehicleStartY + 5 * 0.0005f, 1e-5);
  world.frames(10);
  EXPECT_EQ(baseY(), held);
  EXPECT_TRUE(m->BaseButton->getComponent<ScaleHelper2>()->enabled());

  m->BaseUp();
  EXPECT_FALSE(m->BaseButton->getComponent<ScaleHelper2>()->enabled());
  world.frames(5);
  EXPECT_LT(baseY(), -90);
  world.frames(1);  // the 11th frame crosses the top
  EXPECT_EQ(baseY(), -90);
  EXPECT_FALSE(m->BaseButton->activeSelf());
  EXPECT_TRUE(m->Part2->activeSelf());
  EXPECT_FALSE(m->Part1->activeSelf());
  EXPECT_EQ(m->CameraCanvas->getComponent<Canvas>()->renderMode, RenderMode::World);
  float kept = kVehicleStartY + 11 * 0.0005f;
  EXPECT_NEAR(carY(), c.snaps ? c.snappedY : kept, 1e-4);

  // Once at the top, holding on does nothing more.
  float top = carY();
  world.frames(30);
  EXPECT_EQ(baseY(), -90);
  EXPECT_EQ(carY(), top);
  EXPECT_NEAR(m->XRayTool->transform().localPosition().x, 3.85f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Lift,
                         ::testing::Values(LiftCase{"Dump2", true, 0.74f}, LiftCase{"Oil2", true, 0.6f},
                                           LiftCase{"Builder2", false, 0}, LiftCase{"Fire2", false, 0},
                                           LiftCase{"Cem2", false, 0}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(Workshop, OnlyTheDumpTruckIsSetAtTheWorldOriginWhenTheXRayComesIn) {
  for (const char* scene : {"Dump2", "Oil2"}) {
    open(scene);
    m->XRayIn();
    Vec3 at = m->DentedCar->transform().position();
    if (std::string(scene) == "Dump2")
      EXPECT_NEAR(distance(at, Vec3{}), 0, 1e-5) << scene;
    else
      EXPECT_NEAR(at.y, -0.74f + kVehicleStartY, 1e-5) << scene;
  }
}

TEST_F(Workshop, ATruckNumberWithoutAVehicleShowsTheFirstAndSaysSoOnce) {
  // The first number past the valid 1, a negative one and one far out: each falls back to vehicle
  // 0 with a plain log line, not an error.
  for (int wrong : {2, -1, 99}) {
    // Cleared each round, or the count below would include the line of the round before.
    Log::clear();
    open("Cem2", wrong);
    EXPECT_EQ(m->DentedCar, m->Cars[0]) << wrong;
    EXPECT_TRUE(m->Cars[0]->activeSelf());
    EXPECT_FALSE(m->Cars[1]->activeSelf());
    int lines = 0;
    for (const LogLine& line : Log::tail()) lines += line.text.find("names no workshop vehicle") != std::string::npos;
    EXPECT_EQ(lines, 1) << wrong;
    EXPECT_EQ(Log::errorCount(), 0u);
  }
  open("Cem2", 1);
  EXPECT_EQ(m->DentedCar, m->Cars[1]);
  EXPECT_EQ(m->SoapBubblesParen, m->Cars[1]->child(0)->child(3));
  EXPECT_TRUE(m->DustParent3->activeSelf());
}

// Three finds end the scan, also with `skip` pressed in between: the bay hides only three items,
// so a count started again could never end.
TEST_F(Workshop, SkipOutsideTheMixersBayCelebratesAndLeavesARunningScanToEnd) {
  open("Fire2");
  m->DetectItem();
  m->DetectItem();
  Vec3 hand = m->PingPongHand->transform().position();
  // Two of the three finds are in. Here skip may only play the celebration: the hand stays put and
  // the soap stays away at x = 20, so the third find below can still close the scan.
  m->skip();
  EXPECT_TRUE(m->FullScreenParti->isPlaying());
  world.seconds(3.2);
  EXPECT_TRUE(m->DetectionParent->activeSelf());
  EXPECT_TRUE(m->PingPongHand->activeSelf());
  EXPECT_EQ(m->PingPongHand->transform().position(), hand);
  EXPECT_EQ(m->SoapTool->transform().position().x, 20);
  m->DetectItem();
  world.seconds(3.2);
  EXPECT_FALSE(m->DetectionParent->activeSelf());
}

TEST_F(Workshop, SkipInTheMixersBayHidesTheHandAndBringsTheSoap) {
  open("Cem2");
  m->skip();
  EXPECT_FALSE(m->PingPongHand->activeSelf());
  EXPECT_NEAR(distance(m->PingPongHand->transform().position(), Vec3{1.34f, -0.55f, 0}), 0, 1e-5);
  for (size_t i = 0; i < m->SoapBubblesParen->childCount(); ++i)
    EXPECT_TRUE(m->SoapBubblesParen->child(i)->getComponent<Collider2D>()->enabled());
  world.seconds(1.1);
  EXPECT_NEAR(distance(m->SoapTool->transform().localPosition(), Vec3{4.39f, 1.83f, 0}), 0, 1e-3);
}

TEST_F(Workshop, HighlightingShowsTheAskedPartEvenWhenItIsAlreadyAssembled) {
  open("Cem2");
  // Parts 0 and 2 start visible so that the call has something to hide: 0 goes as a part not asked
  // for, 2 stays because its tag marks it assembled.
  m->ShaddedParts[0]->setActive(true);
  m->ShaddedParts[2]->tag = "AssembledPart";
  m->ShaddedParts[2]->setActive(true);
  m->HighLightPart(1);
  EXPECT_FALSE(m->ShaddedParts[0]->activeSelf());
  EXPECT_TRUE(m->ShaddedParts[1]->activeSelf());
  EXPECT_TRUE(m->ShaddedParts[2]->activeSelf());
  m->HidePart();
  EXPECT_FALSE(m->ShaddedParts[1]->activeSelf());
  EXPECT_TRUE(m->ShaddedParts[2]->activeSelf());
  m->ShaddedParts[2]->setActive(false);
  m->HighLightPart(2);
  EXPECT_TRUE(m->ShaddedParts[2]->activeSelf());
}

// Each navigation button loads its scene; only Home writes "home", and before the load.
TEST_F(Workshop, NavigationLoadsItsSceneAndOnlyHomeWritesHome) {
  struct Case {
    void (*press)(AssemblyManagerNew&);
    const char* scene;
    int home;
  };
  const Case cases[] = {
      {[](AssemblyManagerNew& w) { w.Home(); }, "Selection", 1},
      {[](AssemblyManagerNew& w) { w.replay(); }, "Cem2", 0},
      {[](AssemblyManagerNew& w) { w.LoadThird(); }, "Learning", 0},
      {[](AssemblyManagerNew& w) { w.LoadNextLevel(); }, "DriverSelection", 0},
      {[](AssemblyManagerNew& w) { w.Load3rdPart("Oil2"); }, "Oil2", 0},
  };
  for (const Case& c : cases) {
    int homeWhenLoaded = -1;
    // Registered anew each round, since the loaders capture this round's variable by reference.
    for (const char* target : {"Selection", "Learning", "DriverSelection", "Cem2", "Oil2"})
      SceneManager::registerScene(target, [&homeWhenLoaded] { homeWhenLoaded = PlayerPrefs::getInt("home"); });
    open("Dump2");
    // Home runs first and leaves 1 behind; without this reset the later cases would find it and
    // fail.
    PlayerPrefs::setInt("home", 0);
    c.press(*m);
    world.frames(2);
    EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
    EXPECT_EQ(PlayerPrefs::getInt("home"), c.home) << c.scene;
    // A 1 already seen by the loader proves that the write came before the load.
    if (c.home) EXPECT_EQ(homeWhenLoaded, 1);
  }
}

TEST_F(Workshop, TheFirstPageTurnWorksBehindTheBlackLayer) {
  open("Cem2", 1);
  auto black = m->BlackLayer->getComponent<Image>();
  m->ClickNext1();
  world.seconds(1.05);
  EXPECT_NEAR(black->color().a, 1, 1e-3);
  EXPECT_FALSE(m->Sponge->activeSelf());
  world.seconds(1.0);
  EXPECT_TRUE(m->Sponge->activeSelf());
  EXPECT_TRUE(m->StatusSlider->gameObject().activeSelf());
  EXPECT_FALSE(m->PartsScrollers->gameObject().parent()->activeSelf());
  for (auto& assembled : m->AssembledTruck) EXPECT_EQ(assembled->transform().localPosition(), (Vec3{-0.5f, 0, 0}));
  // Whether a truck's first item can be touched. Only truck 1, the chosen one, has it on, though
  // all trucks were moved into place.
  auto items = [&](size_t truck) {
    return m->AssembledTruck[truck]->child(1)->child(0)->getComponent<CircleCollider2D>()->enabled();
  };
  EXPECT_TRUE(items(1));
  EXPECT_FALSE(items(0));
  world.seconds(1.05);
  EXPECT_NEAR(black->color().a, 0, 1e-3);
  world.seconds(1.0);
  EXPECT_NEAR(distance(m->SoapTool->transform().localPosition(), Vec3{4.4f, 2.5f, 0}), 0, 1e-3);
}

// The sponge is gone by 2.05 s, the panel is in place by 4.05 s, and its tilt of 8 degrees and the
// nozzle follow by 5.1 s.
TEST_F(Workshop, TheSecondPageTurnBringsThePumpPanelAndTheNozzle) {
  open("Oil2");
  m->Sponge->setActive(true);
  m->ClickNext2();
  world.seconds(2.05);
  EXPECT_FALSE(m->Sponge->activeSelf());
  world.seconds(2.0);
  EXPECT_NEAR(distance(m->PetrolMachine->transform().localPosition(), Vec3{400, -40, 0}), 0, 1e-2);
  world.seconds(1.05);
  EXPECT_NEAR(m->PetrolMachine->transform().localEulerAngles().z, 8, 1e-2);
  EXPECT_NEAR(distance(m->PetrolTool->transform().localPosition(), Vec3{0, 2.5f, 0}), 0, 1e-3);
}

}  // namespace
