/*
 * Plays through the workshop's repair steps by calling the manager's handlers directly and letting
 * frames pass, then checks which tools arrived, what is active and which components are enabled.
 * The fixture registers a scene that fills a bay and adds the repair page, loads it and brings in
 * the X-ray; its helpers then carry one stage to its end. One group of tests runs the same stages
 * against a table of expected branches per scene, the others probe counts, repeated calls and
 * delays. A test has to open the repair first and let enough time run before it checks a position.
 */
#include <string>

#include "levels/Drag.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/Image.h"
#include "scenes/WorkshopKit.h"
#include "workshop/WorkshopFixture.h"

using namespace pf;
using namespace workshop_test;

namespace {

// The bay with the repair page the game builds: close-ups, tyres, hammer, hot water, dents.
class RepairBay : public Bay {
 protected:
  // The scene name is more than a label: the manager chooses its branches by it. The preference is
  // set before the load so that the bay starts with the first vehicle, and one frame passes before
  // the manager is called.
  void openRepair(const std::string& scene) {
    PlayerPrefs::setInt("TruckNumber", 0);
    SceneManager::registerScene(scene, [this] {
      fill();
      addRepairPage();
    });
    world.loadScene(scene);
    world.frames(1);
    m->XRayIn();  // the repair page shows once the lift is up
  }

  void addRepairPage() {
    // The second vehicle hangs under the same parent as the first. The loop then dresses both
    // alike, and needs each car's first child to have at least three children.
    m->Cars.push_back(vehicle("Cars2", m->Cars[0]->parent()));
    for (auto& car : m->Cars) {
      Ref<GameObject> body = car->child(0);
      body->child(0)->addComponent<SpriteRenderer>("tyre_old");
      scenes::sprite("truck_fire_ladder", body->child(2), "truck_fire_ladder", {}, {1, 1});
    }
    Ref<GameObject> ui = m->CameraCanvas;
    scenes::repairPieces(*m, ui);
    m->AirPump = GameObject::create("AirPump");
    m->AirPumpButton = GameObject::create("AirPumpButton");
    // Both buttons start hidden, so a test that finds one active knows that a repair step showed
    // it.
    m->AirPumpButton->setActive(false);
    m->PetrolButton = GameObject::create("PetrolButton");
    m->PetrolButton->setActive(false);
    m->PetrolMach = GameObject::create("PetrolMach");
    // Three hidden parts, because the end of the painting activates the one at index 2.
    for (int i = 0; i < 3; ++i) GameObject::create("Part", m->PetrolMach)->setActive(false);
  }

  // Counts 60 frames to a second and adds two, so that an action due exactly at the end has
  // happened: run(2) is 122 frames.
  void run(float seconds) { world.frames(int(seconds * 60) + 2); }

  static Vec3 local(const Ref<GameObject>& obj) { return obj->transform().localPosition(); }
  // Positions are reached by movement over time, so a hundredth of a unit is allowed.
  static bool near(Vec3 a, Vec3 b) { return distance(a, b) < 1e-2f; }

  // Follows the first child twice. The popup must still exist, so tests that expect it to close
  // check the reference before calling this.
  Ref<GameObject> wheel(const Ref<GameObject>& popup) const { return popup->child(0)->child(0); }
  bool armed(const Ref<GameObject>& obj) const { return obj->getComponent<BoxCollider2D>()->enabled(); }
  bool imageOn(const Ref<GameObject>& obj) const { return obj->getComponent<Image>()->enabled(); }

  // Opens the first close-up and takes its four nuts with one call each, without any turning. The
  // follow-up is delayed, so callers run time afterwards.
  void firstNuts() {
    m->NailButtonClick();
    for (int i = 0; i < 4; ++i) m->changeNut();
  }
  // Turns until the nut's picture goes: 0.9 in steps of 0.005, give or take a step of rounding.
  int turnOff(const Ref<GameObject>& nut) {
    // The limit of 200 lies above the expected 180 turns and ends the loop when a nut never
    // disappears. NutRotate takes no nut: it works on the current one, so nuts must be passed in
    // their order.
    int steps = 0;
    while (imageOn(nut) && steps < 200) {
      m->NutRotate();
      ++steps;
    }
    return steps;
  }
  // Unlike firstNuts, this goes through the turning and its progress slider, about 180 turns for
  // each nut.
  void secondNuts() {
    m->NailButtonClick2();
    for (auto& nut : m->Nuts2) turnOff(nut);
  }
  void hammer() {
    for (int i = 0; i < 4; ++i) {
      auto nail = GameObject::create("Nail");
      // A hit switches the nail's animator on, so each new nail starts with it off. A fresh nail
      // per hit makes four separate hits.
      nail->addComponent<Animator>()->setEnabled(false);
      m->HammerCollider(nail);
    }
  }
};

using Repair = RepairBay;

// ---------------------------------------------------------------- counts

TEST_F(Repair, TheXRayCompletesOnItsThirdFindAndBringsThePluckers) {
  openRepair("Cem2");
  m->DetectItem();
  m->DetectItem();
  // Longer than the 3.1 seconds that suffice after the third find, so a scan that ended on the
  // second would be caught here.
  run(3.5f);
  EXPECT_TRUE(m->DetectionParent->activeSelf());
  m->DetectItem();
  run(3.1f);
  EXPECT_FALSE(m->DetectionParent->activeSelf());
  // The component itself is gone, not just disabled, so the finished tool can no longer be
  // dragged.
  EXPECT_FALSE(m->XRayTool->getComponent<ToolDragNNew>());
  run(2.6f);
  EXPECT_TRUE(near(local(m->Plucker), {3, -2, 0}));
  EXPECT_TRUE(near(local(m->Bin), {-5.44f, -2.25f, 0}));
}

TEST_F(Repair, ThePluckerFinishesOnItsNinthPieceAndTheSteelPluckerOnItsSecond) {
  openRepair("Dump2");
  // One short of the nine, followed by the same wait as after the ninth: the steel tool must not
  // have come yet and the plucker must still be draggable.
  for (int i = 0; i < 8; ++i) m->BinTouch();
  run(2);
  EXPECT_FALSE(near(local(m->steelTool), {3, -2, 0}));
  EXPECT_TRUE(m->Plucker->getComponent<ToolDragNNew>());
  m->BinTouch();
  run(2);
  EXPECT_FALSE(m->Plucker->getComponent<ToolDragNNew>());
  EXPECT_TRUE(near(local(m->steelTool), {3, -2, 0}));

  m->BinTouch2();
  run(0.6f);
  EXPECT_TRUE(near(local(m->steelTool), {3, -2, 0}));
  // The nuts stay hidden after the first steel piece; the second one shows them all and retires
  // the tool.
  EXPECT_FALSE(m->Nuts2[0]->activeSelf());
  m->BinTouch2();
  run(0.6f);
  for (auto& nut : m->Nuts2) EXPECT_TRUE(nut->activeSelf());
  EXPECT_FALSE(m->steelTool->activeSelf());
  EXPECT_TRUE(near(local(m->Bin), {-5.44f, -25, 0}));
  // The nuts that came need their button: without it nothing opens the close-up they belong to.
  EXPECT_TRUE(m->nailButton2->activeSelf());
}

// ---------------------------------------------------------------- the branches of each bay

enum class Ninth { NailButton, SteelPicking, Soap, Nothing };
// Serves both close-ups. NewTyreOldOut also pushes the old tyre out to x = 1000. For the second
// close-up, NewTyre means that the first close-up's tyre comes and NewTyre2 stays where it was.
enum class FirstFour { NewTyre, NewTyreOldOut, Nothing };
// The two values with a wrench also set isNut and keep the close-up open; the two that end in
// Close destroy it. Hammer does neither.
enum class AfterZoom { FrontTyreAndWrench, Hammer, OldTyreAndWrench, SecondButtonAndClose, SoapAndClose };

// One row for each bay. A test reads only the columns of its own stage, so a change to one branch
// of the manager should touch one column.
struct Branches {
  const char* scene;
  Ninth ninth;
  FirstFour firstFour;
  FirstFour secondFour;
  AfterZoom afterZoom;
  bool hotWater;  // at the fourth hammer hit, instead of the second nail button
};

void PrintTo(const Branches& c, std::ostream* os) { *os << c.scene; }

// RepairBay is already a test fixture, so the parameter comes in through the interface class
// instead of TestWithParam.
class Bays : public RepairBay, public ::testing::WithParamInterface<Branches> {};

TEST_P(Bays, TheNinthPieceOfWood) {
  const Branches& c = GetParam();
  openRepair(c.scene);
  m->NailButton->setActive(false);  // some bays show it with the repair page
  for (int i = 0; i < 9; ++i) m->BinTouch();
  run(2);
  // Comparing two booleans checks both directions: the bay's own branch must have happened, and in
  // the other bays the same effect must be absent.
  EXPECT_EQ(m->NailButton->activeSelf(), c.ninth == Ninth::NailButton);
  EXPECT_EQ(near(local(m->steelTool), {3, -2, 0}), c.ninth == Ninth::SteelPicking);
  EXPECT_EQ(near(local(m->steelTool), {20, 1.5f, 0}), c.ninth == Ninth::Soap);
  EXPECT_EQ(near(local(m->SoapTool), {4.39f, 1.83f, 0}), c.ninth == Ninth::Soap);
  // The bin and the wood go together. With SteelPicking the bin is still needed for the steel
  // pieces, and with Nothing no step follows that would clear it away.
  bool binLeaves = c.ninth == Ninth::NailButton || c.ninth == Ninth::Soap;
  EXPECT_EQ(near(local(m->Bin), {-5.44f, -5, 0}), binLeaves);
  EXPECT_EQ(m->WoodParent->activeSelf(), !binLeaves);
}

TEST_P(Bays, TheFourthNutOfTheFirstCloseUp) {
  const Branches& c = GetParam();
  openRepair(c.scene);
  firstNuts();
  run(1.2f);
  // An assertion, not an expectation, because the lines below reach through the popup and could
  // not run without it.
  ASSERT_TRUE(m->NiailZoomPopUp);
  EXPECT_EQ(near(local(m->NewTyre), {-390, -80, 0}), c.firstFour != FirstFour::Nothing);
  EXPECT_EQ(near(local(wheel(m->NiailZoomPopUp)->child(1)), {1000, -90, 0}), c.firstFour == FirstFour::NewTyreOldOut);
  EXPECT_EQ(armed(wheel(m->NiailZoomPopUp)->child(0)), c.firstFour == FirstFour::NewTyreOldOut);
  // The dump truck's one close-up takes the tyre on the wheel itself.
  EXPECT_EQ(armed(wheel(m->NiailZoomPopUp)), std::string(c.scene) == "Dump2");
  EXPECT_FALSE(m->Wrench->activeSelf());
  // Every bay gets the air pump.
  EXPECT_TRUE(m->AirPumpButton->activeSelf());
}

TEST_P(Bays, TheFourthNutOfTheSecondCloseUp) {
  const Branches& c = GetParam();
  openRepair(c.scene);
  secondNuts();
  run(1.2f);
  EXPECT_FALSE(m->Wrench2->activeSelf());
  EXPECT_FALSE(m->StatusSlider->gameObject().activeSelf());
  bool second = c.secondFour == FirstFour::NewTyreOldOut;
  // In the dump truck's row the tyre of the first close-up arrives instead, so this must be false
  // and the last check true.
  EXPECT_EQ(near(local(m->NewTyre2), {-390, -80, 0}), second);
  EXPECT_EQ(near(local(wheel(m->NiailZoomPopUp2)->child(1)), {1000, -90, 0}), second);
  EXPECT_EQ(near(local(m->NewTyre), {-390, -80, 0}), c.secondFour == FirstFour::NewTyre);
}

TEST_P(Bays, FourSecondsAfterTheFirstTyreIsFitted) {
  const Branches& c = GetParam();
  openRepair(c.scene);
  // A reference of the test's own: it turns empty when the close-up is destroyed, which is what
  // `!popup` tests further down.
  Ref<GameObject> popup = m->NiailZoomPopUp;
  m->NailButtonClick();
  m->Wrench->setActive(false);  // as the first close-up's nuts leave it
  // Noted before ZoomOut, since the sprite may be exchanged there; the comparison at the end needs
  // the old one.
  std::string ladder = m->stair->sprite;
  m->ZoomOut();
  EXPECT_FALSE(m->NewTyre->activeSelf());
  run(5.2f);
  bool wrench = c.afterZoom == AfterZoom::FrontTyreAndWrench || c.afterZoom == AfterZoom::OldTyreAndWrench;
  EXPECT_EQ(m->isNut, wrench);
  // The wrench is back on the first nut and that nut is visible again, ready for a second round in
  // which isNut changes the outcome.
  if (wrench) EXPECT_TRUE(m->Wrench->parent() == m->Nuts[0] && m->Wrench->activeSelf() && imageOn(m->Nuts[0]));
  // The wrench can disappear together with its close-up, so it is tested for existence first.
  if (!wrench && m->Wrench) EXPECT_FALSE(m->Wrench->activeSelf());
  EXPECT_EQ(m->frontTyre->child(0)->activeSelf(), c.afterZoom == AfterZoom::FrontTyreAndWrench);
  EXPECT_EQ(near(local(m->Hammer), {-390, -80, 0}), c.afterZoom == AfterZoom::Hammer);
  EXPECT_EQ(m->HandsIndications->activeSelf(), c.afterZoom == AfterZoom::Hammer);
  bool closes = c.afterZoom == AfterZoom::SecondButtonAndClose || c.afterZoom == AfterZoom::SoapAndClose;
  EXPECT_EQ(!popup, closes);
  if (popup) EXPECT_EQ(near(local(wheel(popup)->child(1)), {5, -90, 0}), c.afterZoom == AfterZoom::OldTyreAndWrench);
  EXPECT_EQ(m->nailButton2->activeSelf(), c.afterZoom == AfterZoom::SecondButtonAndClose);
  EXPECT_EQ(near(local(m->SoapTool), {4.39f, 1.83f, 0}), c.afterZoom == AfterZoom::SoapAndClose);
  bool fire = std::string(c.scene) == "Fire2";
  // 320 degrees is the same as -40. In the other bays the ladder stays unrotated.
  EXPECT_NEAR(m->stair->transform().localEulerAngles().z, fire ? 320 : 0, 1e-3);
  EXPECT_EQ(ladder == m->stairpng, !fire);  // the fire engine's ladder comes broken
  EXPECT_EQ(m->stair->sprite, m->stairpng);
}

TEST_P(Bays, TheFourthHammerHit) {
  const Branches& c = GetParam();
  openRepair(c.scene);
  Ref<GameObject> popup = m->NiailZoomPopUp;
  hammer();
  run(1.2f);
  EXPECT_FALSE(m->Hammer->activeSelf());
  // Exactly one of two things follows: the hot water comes and the close-up stays, or the second
  // nail button shows and the close-up goes. In the table only Oil2 takes the first.
  EXPECT_EQ(near(local(m->HotWater), {-390, -80, 0}), c.hotWater);
  EXPECT_EQ(m->nailButton2->activeSelf(), !c.hotWater);
  EXPECT_EQ(!popup, !c.hotWater);
}

// An unnamed bay takes the simple assembly's column where the controller names one.
INSTANTIATE_TEST_SUITE_P(Scenes, Bays,
                         ::testing::Values(Branches{"Dump2", Ninth::SteelPicking, FirstFour::NewTyre,
                                                    FirstFour::NewTyre, AfterZoom::FrontTyreAndWrench, false},
                                           Branches{"Oil2", Ninth::NailButton, FirstFour::NewTyreOldOut,
                                                    FirstFour::NewTyreOldOut, AfterZoom::Hammer, true},
                                           Branches{"Builder2", Ninth::Soap, FirstFour::NewTyreOldOut,
                                                    FirstFour::NewTyreOldOut, AfterZoom::OldTyreAndWrench, false},
                                           Branches{"Fire2", Ninth::Soap, FirstFour::NewTyreOldOut,
                                                    FirstFour::NewTyreOldOut, AfterZoom::SecondButtonAndClose, false},
                                           Branches{"Cem2", Ninth::Soap, FirstFour::NewTyreOldOut,
                                                    FirstFour::NewTyreOldOut, AfterZoom::Hammer, false},
                                           Branches{"Bay", Ninth::Nothing, FirstFour::Nothing, FirstFour::Nothing,
                                                    AfterZoom::SoapAndClose, false}),
                         [](const auto& info) { return std::string(info.param.scene); });

// ---------------------------------------------------------------- nuts

TEST_F(Repair, WithNutSetTheFirstCloseUpClosesOnItsFourthNutKeepingTheNutsAndBringsTheSoap) {
  // The result may not depend on the bay, so all six run in one test. Each round opens the scene
  // anew and takes a new popup reference, as the one before is already empty.
  for (const char* scene : {"Dump2", "Oil2", "Builder2", "Fire2", "Cem2", "Bay"}) {
    openRepair(scene);
    // Must be set before the nuts are worked: it makes them keep their pictures and replaces the
    // tyre by the soap.
    m->isNut = true;
    Ref<GameObject> popup = m->NiailZoomPopUp;
    firstNuts();
    for (auto& nut : m->Nuts) EXPECT_TRUE(imageOn(nut)) << scene;
    EXPECT_FALSE(near(local(m->NewTyre), {-390, -80, 0})) << scene;
    run(1.2f);
    EXPECT_FALSE(popup) << scene;
    EXPECT_TRUE(near(local(m->SoapTool), {4.39f, 1.83f, 0})) << scene;
  }
}

TEST_F(Repair, WithoutNutSetEachNutComesOffAndTheWrenchMovesOn) {
  openRepair("Cem2");
  m->NailButtonClick();
  m->changeNut();
  // The opposite of the test above: without isNut the nut's picture goes at once, and wrench and
  // arrow move to the next nut.
  EXPECT_FALSE(imageOn(m->Nuts[0]));
  EXPECT_EQ(m->Wrench->parent(), m->Nuts[1]);
  EXPECT_EQ(m->NutArrow->parent(), m->Nuts[1]);
  EXPECT_TRUE(m->NutArrow->activeSelf());
  run(2.1f);
  EXPECT_FALSE(m->NutArrow->activeSelf());
}

TEST_F(Repair, TheWrenchLoosensANutEachTimeTheProgressReachesNinetyPercent) {
  openRepair("Cem2");
  m->NailButtonClick2();
  int steps = turnOff(m->Nuts2[0]);
  // 0.9 divided by 0.005 is 180; one step either way allows for floating-point sums. The slider
  // must then be back at 0, or the next nut would come off too early.
  EXPECT_GE(steps, 179);
  EXPECT_LE(steps, 181);
  EXPECT_EQ(m->Wrench2->parent(), m->Nuts2[1]);
  EXPECT_NEAR(m->StatusSlider->value(), 0, 1e-6);
}

TEST_F(Repair, TurningOnAfterTheFourthNutSendsNoTyreInASecondTime) {
  openRepair("Cem2");
  secondNuts();
  run(1.2f);
  // Hidden by hand, so that a second arrival would show itself by switching the tyre on again.
  m->NewTyre2->setActive(false);
  // 800 turns would be enough for four more nuts at 200 turns each.
  for (int i = 0; i < 4 * 200; ++i) m->NutRotate();
  run(1.2f);
  EXPECT_FALSE(m->NewTyre2->activeSelf());
  EXPECT_FALSE(m->StatusSlider->gameObject().activeSelf());
}

TEST_F(Repair, TheSecondCloseUpTouchesANutOnlyWhileItsCountNamesOne) {
  openRepair("Cem2");
  // With only two nuts in the list, the second call leaves no next nut to go to. The empty error
  // log shows that the missing one was not asked for.
  m->Nuts2.resize(2);
  m->NailButtonClick2();
  m->changeNut2();
  m->changeNut2();
  EXPECT_FALSE(imageOn(m->Nuts2[1]));
  EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(Repair, TheSecondTyreEndsWithTheAirPumpAndTheCloseUpGoes) {
  openRepair("Cem2");
  Ref<GameObject> popup = m->NiailZoomPopUp2;
  m->NailButtonClick2();
  m->ZoomOut2();
  // The wheel is hidden at once; the tyre, the pump button and the end of the close-up follow
  // within 1.6 seconds.
  EXPECT_FALSE(wheel(popup)->activeSelf());
  run(1.6f);
  EXPECT_FALSE(m->NewTyre2->activeSelf());
  EXPECT_TRUE(m->AirPumpButton->activeSelf());
  EXPECT_FALSE(popup);
}

// ---------------------------------------------------------------- hammer and paint spots

TEST_F(Repair, TheHammerRestsBetweenStrikesAndStrikesAgainAfterTwoSeconds) {
  openRepair("Cem2");
  Ref<GameObject> nail = m->NiailZoomPopUp->child(0)->child(0)->child(0)->child(0);
  // Guards the chain of first children above: if the page were built in another order, the test
  // would stop here instead of striking the wrong object.
  ASSERT_EQ(nail->name, "Nail");
  m->HammerCollider(nail);
  EXPECT_TRUE(nail->getComponent<Animator>()->enabled());
  // While the nail plays its animation the hammer's own picture is off; it returns within 2.1
  // seconds.
  EXPECT_FALSE(imageOn(m->Hammer));
  run(2.1f);
  EXPECT_TRUE(imageOn(m->Hammer));
}

TEST_F(Repair, HitsAfterTheFourthChangeNothing) {
  openRepair("Cem2");
  hammer();
  run(1);
  // Hidden again by hand, since the fourth hit has shown it: only a repeated finish could bring it
  // back.
  m->nailButton2->setActive(false);
  m->HammerCollider(m->Nuts[0]);
  EXPECT_FALSE(m->nailButton2->activeSelf());
  EXPECT_EQ(Log::errorCount(), 0u);
}

TEST_F(Repair, TheSecondPaintSpotSendsTheHotWaterAwayAndBringsTheSoapOnce) {
  openRepair("Oil2");
  Ref<GameObject> popup = m->NiailZoomPopUp;
  Ref<GameObject> seat = wheel(popup)->child(0);
  // The seat has other children as well, so the spots are picked by name and their number is
  // asserted before indexing.
  std::vector<Ref<GameObject>> spotsOnHub;
  for (size_t i = 0; i < seat->childCount(); ++i)
    if (seat->child(i)->name == "Spot") spotsOnHub.push_back(seat->child(i));
  ASSERT_EQ(spotsOnHub.size(), 2u);
  m->PaintCollider(spotsOnHub[0]);
  EXPECT_TRUE(imageOn(spotsOnHub[0]));
  EXPECT_FALSE(spotsOnHub[0]->child(0)->activeSelf());
  run(2.5f);
  // One spot alone must not close the page, even after some time.
  EXPECT_TRUE(popup);
  m->PaintCollider(spotsOnHub[1]);
  // Touching the finished spot again at once must neither repeat the ending nor log an error.
  m->PaintCollider(spotsOnHub[1]);
  run(3.2f);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(m->PaintT->getComponent<Drag>()->isStop);
  EXPECT_FALSE(m->PaintT->getComponent<CircleCollider2D>()->enabled());
  EXPECT_TRUE(near(local(m->PaintT), {5000, -80, 0}));
  EXPECT_EQ(Log::errorCount(), 0u);
}

// ---------------------------------------------------------------- dents and paint

TEST_F(Repair, TheFourthDentRetiresTheMachineOnceAndBringsTheRoller) {
  openRepair("Cem2");
  m->ShowDentMMMM();
  run(2.2f);
  EXPECT_TRUE(near(m->DentMachine->transform().position(), {4.59f, 1.65f, 0}));
  for (size_t i = 0; i < 4; ++i) {
    Ref<GameObject> dent = m->DentParent->child(i);
    EXPECT_TRUE(dent->getComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(dent->child(0)->activeSelf());
    m->DentTouch(dent);
    EXPECT_EQ(dent->getComponent<SpriteRenderer>()->sprite, m->DentSprite);
  }
  // The fourth dent stops the dragging immediately, while the machine itself leaves only after the
  // delay.
  EXPECT_FALSE(m->DentMachine->getComponent<Drag>()->enabled());
  run(2.2f);
  EXPECT_FALSE(m->DentMachine->activeSelf());
  EXPECT_TRUE(near(m->paintTool->transform().position(), {4.4f, 1.58f, 0}));
  // A further dent must not send the roller in again while it paints.
  m->paintTool->transform().setPosition({0, 0, 0});
  m->DentTouch(m->DentParent->child(0));
  run(2.2f);
  EXPECT_TRUE(near(m->paintTool->transform().position(), {0, 0, 0}));
  for (size_t i = 0; i < 4; ++i) {
    Ref<GameObject> dent = m->DentParent->child(i);
    // From here on the dents are drawn only where a mask lies, and their colliders are off so that
    // they cannot be touched again.
    EXPECT_EQ(dent->getComponent<SpriteRenderer>()->maskInteraction, MaskInteraction::VisibleInsideMask);
    EXPECT_FALSE(dent->getComponent<CircleCollider2D>()->enabled());
    for (size_t layer = 0; layer < 3; ++layer) EXPECT_TRUE(dent->child(layer)->activeSelf());
  }
}

TEST_F(Repair, SelectPaintPaintsExactlyTheFirstFourDents) {
  openRepair("Cem2");
  // A fifth dent with the same three layers as the others, so painting one too many would change
  // its second layer.
  Ref<GameObject> extra = GameObject::create("Dent4", m->DentParent);
  for (int layer = 0; layer < 3; ++layer)
    GameObject::create("Layer", extra)->addComponent<SpriteRenderer>("");
  m->SelectPaint();
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(m->DentParent->child(i)->child(1)->getComponent<SpriteRenderer>()->sprite, m->DentColors[0]);
  EXPECT_EQ(extra->child(1)->getComponent<SpriteRenderer>()->sprite, "");
}

TEST_F(Repair, TheFortyEighthStrokeFinishesThePaintOnceAndTheToolBarShrinksAway) {
  openRepair("Cem2");
  size_t masks = 0;
  // The masks hang under the third child of each dent. Their sum has to equal the number of
  // strokes that ends the painting, otherwise the roller would finish too early or never.
  for (size_t i = 0; i < 4; ++i) masks += m->DentParent->child(i)->child(2)->childCount();
  EXPECT_EQ(masks, 48u);  // one stroke per mask
  for (int i = 0; i < 47; ++i) m->MaskCollider();
  EXPECT_FALSE(m->PetrolButton->activeSelf());
  m->MaskCollider();
  EXPECT_TRUE(m->PetrolButton->activeSelf());
  EXPECT_TRUE(m->PetrolMach->child(2)->activeSelf());
  EXPECT_TRUE(m->paintTool->getComponent<Drag>()->isStop);
  run(1.2f);
  EXPECT_TRUE(near(m->paintTool->transform().position(), {20, -2.14f, 0}));
  // A stroke more sends nothing anywhere a second time.
  m->paintTool->transform().setPosition({1, 1, 0});
  // Resetting both the button and the roller makes a repeated ending visible in either of them.
  m->PetrolButton->setActive(false);
  m->MaskCollider();
  run(1.2f);
  EXPECT_TRUE(near(m->paintTool->transform().position(), {1, 1, 0}));
  EXPECT_FALSE(m->PetrolButton->activeSelf());
  // The tool bar goes long after the rest: with the two waits before, about eight seconds have
  // passed since the last counted stroke.
  run(5.5f);
  EXPECT_FALSE(m->ToolButtons[0]->parent()->activeSelf());
  EXPECT_EQ(m->ToolButtons[8]->transform().localScale(), Vec3{});
}

}  // namespace

namespace {

// The machine and the roller work by what they touch.
TEST_F(Repair, TheMachinePullsEachDentItMeetsOnceAndTheRollerClearsTheMasksItPasses) {
  openRepair("Cem2");
  m->ShowDentMMMM();
  run(2.2f);
  Ref<GameObject> dent = m->DentParent->child(0);
  // Placed 0.55 above the dent's centre, where the machine's contact reaches it. No handler is
  // called here, so the touch must come from the collision during the two frames.
  m->DentMachine->transform().setPosition(dent->transform().position() + Vec3{0, 0.55f, 0});
  world.frames(2);
  EXPECT_EQ(dent->getComponent<SpriteRenderer>()->sprite, m->DentSprite);
  EXPECT_FALSE(dent->getComponent<CircleCollider2D>()->enabled());
  for (size_t i = 1; i < 4; ++i) {
    // Moves away from all dents between two touches, so that each approach is a contact of its
    // own.
    m->DentMachine->transform().setPosition({-8, -4, 0});
    world.frames(2);
    m->DentMachine->transform().setPosition(m->DentParent->child(i)->transform().position() + Vec3{0, 0.55f, 0});
    world.frames(2);
  }
  run(2.2f);
  EXPECT_FALSE(m->DentMachine->activeSelf());
  Ref<GameObject> masks = dent->child(2);
  ASSERT_TRUE(masks->activeSelf());
  // Counts masks switched off; the negated boolean adds 1 for each.
  auto cleared = [&] {
    size_t n = 0;
    for (size_t i = 0; i < masks->childCount(); ++i) n += !masks->child(i)->getComponent<SpriteMask>()->enabled();
    return n;
  };
  EXPECT_EQ(cleared(), 0u);
  m->paintTool->transform().setPosition(dent->transform().position() - Vec3{0, 0.35f, 0});
  world.frames(2);
  EXPECT_GT(cleared(), 0u);
  // The roller stands still on one spot, so it may clear some of the masks but not all of them.
  EXPECT_LT(cleared(), masks->childCount());
}

}  // namespace
