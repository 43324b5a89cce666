// The filling station's drive, the nozzle, the machine, the air pump's placing, the tyre tool and
// the polish, on the small bay of the fixture.
#include <algorithm>
#include <string>

#include "animation/Rotate.h"
#include "platform/core/Bind.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "workshop/WorkshopFixture.h"

using namespace pf;
using namespace workshop_test;

namespace {

class Stations : public Bay {
 protected:
  // What the service stages touch beyond the fixture's bay.
  void serviceTools() {
    world.build([&] {
      m->HandSign = GameObject::create("HandSign");
      m->HandSign->setActive(false);
      m->TyreTool = tool("TyreTool", {20, 1.67f, 0});
      m->ShinerTool = tool("shinerTool", {20, 1, 0}, {}, "shinerCollider");
      auto hull = m->DentedCar->addComponent<BoxCollider2D>();
      hull->setTrigger(true);
      hull->setEnabled(false);
      m->AirPumpButton->setActive(false);
    });
  }

  Vec3 local(const Ref<GameObject>& obj) const { return obj->transform().localPosition(); }
  Ref<GameObject> wheel(size_t i) const { return m->DentedCar->child(0)->child(i); }
};

struct DriveCase {
  const char* name;
  Vec3 parked;
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class Drive : public Stations, public ::testing::WithParamInterface<DriveCase> {};

// The vehicle drives in for 3 s with its wheels turning; the tractor then moves on to its own spot;
// 5 s after the start the price panel is up and the wheels stand still.
TEST_P(Drive, TheVehicleDrivesInAndTheTractorMovesOnToItsOwnSpot) {
  open("Cem2");
  serviceTools();
  m->DentedCar->name = GetParam().name;
  m->ShowPetrolMachine();
  EXPECT_TRUE(m->FullScreenParti->isPlaying());
  EXPECT_EQ(m->Bg->getComponent<Image>()->sprite, m->PeterolBg);
  EXPECT_NEAR(m->DentedCar->transform().position().x, -12, 1e-4);
  world.seconds(1.5);
  EXPECT_TRUE(wheel(0)->getComponent<Rotate>()->enabled());
  world.seconds(1.0);
  float closest = 1e9f;  // to the first spot, which the tractor passes through
  for (int frame = 0; frame < 60; ++frame) {
    world.frames(1);
    closest = std::min(closest, distance(local(m->DentedCar), Vec3{2, 1.21f, 0}));
  }
  EXPECT_NEAR(closest, 0, 0.1f);  // the second move takes over in the frame the first would land
  EXPECT_FALSE(m->PricePopUp->activeSelf());
  world.seconds(2.7);
  EXPECT_NEAR(distance(local(m->DentedCar), GetParam().parked), 0, 1e-3);
  EXPECT_NEAR(distance(local(m->PetrolMach), Vec3{0.65f, -0.64f, 0}), 0, 1e-3);
  EXPECT_FALSE(m->PetrolMach->child(1)->activeSelf());
  EXPECT_TRUE(m->PricePopUp->activeSelf());
  EXPECT_FALSE(wheel(0)->getComponent<Rotate>()->enabled());
  EXPECT_FALSE(wheel(1)->getComponent<Rotate>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Vehicles, Drive,
                         ::testing::Values(DriveCase{"Cars0", {2, 1.21f, 0}}, DriveCase{"Tracter", {0.96f, 1.21f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stations, TheFrontWheelTakesTheRearWheelsLookUnlessTheVehicleKeepsItsOwn) {
  for (int vehicle : {0, 11, 12, 15, 16}) {
    open("Cem2");
    serviceTools();
    PlayerPrefs::setInt("CurrentVehicle", vehicle);
    wheel(0)->getComponent<SpriteRenderer>()->sprite = "front";
    wheel(1)->getComponent<SpriteRenderer>()->sprite = "rear";
    wheel(1)->transform().setLocalScale({0.7f, 0.7f, 1});
    m->ShowPetrolMachine();
    bool keeps = vehicle >= 12 && vehicle <= 15;
    EXPECT_EQ(wheel(0)->getComponent<SpriteRenderer>()->sprite, keeps ? "front" : "rear") << vehicle;
    EXPECT_EQ(wheel(0)->transform().localScale().x, keeps ? 1 : 0.7f) << vehicle;
  }
  PlayerPrefs::setInt("CurrentVehicle", 0);
}

// Each truck number has its place for the nozzle; a number beyond them leaves it, and the rest runs.
TEST_F(Stations, TheNozzleGoesToItsTrucksPlaceAndStaysForAnUnknownNumber) {
  struct Case {
    int truck;
    Vec3 target;
  };
  const Vec3 stays{0, 8, 0};
  for (const Case& c : {Case{0, {-5.351f, 1.317f, 0}}, Case{1, {-2.649f, -0.577f, 0}}, Case{5, {-2.315f, -0.412f, 0}},
                        Case{6, stays}, Case{-1, stays}}) {
    open("Cem2");
    serviceTools();
    PlayerPrefs::setInt("TruckNumber", c.truck);
    m->StatusSlider->setValue(0.5f);
    m->PetrolCollider();
    world.seconds(0.6);
    EXPECT_NEAR(distance(local(m->PetrolTool), c.target), 0, 1e-3) << c.truck;
    EXPECT_TRUE(m->HandSign->activeSelf()) << c.truck;
    EXPECT_TRUE(m->PetrolMachine->getComponent<Image>()->raycastTarget) << c.truck;
    EXPECT_EQ(m->StatusSlider->value(), 0) << c.truck;
  }
}

TEST_F(Stations, TheMachineComesToTheTankAndThenFills) {
  open("Cem2");
  serviceTools();
  m->PetrolMach->child(2)->setActive(false);
  m->ShowpetTool();  // no button pressed: no mark, no spark
  EXPECT_TRUE(m->PetrolButton->activeSelf());
  EXPECT_TRUE(m->PetrolMach->child(2)->activeSelf());
  world.seconds(1.1);
  Vec3 tank = m->petrolPos->transform().position() + Vec3{-0.2f, 0.1f, 0};
  EXPECT_NEAR(distance(local(m->PetrolMach), tank), 0, 1e-3);
  m->MachineClick();
  world.frames(10);
  EXPECT_NEAR(m->StatusSlider->value(), 0.01f, 1e-4);
}

// Filled, the machine leaves without its hose; called in again, it comes back with it and fills
// again from empty.
TEST_F(Stations, TheMachineCalledAgainAfterAFillComesBackWithItsHose) {
  open("Cem2");
  serviceTools();
  m->ShowpetTool();
  m->MachineClick();
  world.frames(901);
  ASSERT_FALSE(m->petPip->activeSelf());
  m->MachineClickOff();
  m->ShowpetTool();
  EXPECT_TRUE(m->petPip->activeSelf());
  EXPECT_EQ(m->StatusSlider->value(), 0);
}

// Placed from a timed step no button is pressed: the pump is placed without a mark or a spark.
TEST_F(Stations, TheAirPumpIsPlacedHalfASecondAfterItsButtonAndWithoutAButton) {
  open("Cem2");
  serviceTools();
  world.build(
      [&] { spot("Drop", m->WaterBubbleParent, {}, "WaterBubble")->getComponent<SpriteRenderer>()->setEnabled(true); });
  auto drop = m->WaterBubbleParent->child(0);  // wet from the water gun, not yet to be dried
  m->PingPongHand->setActive(true);
  m->StartPump();
  world.seconds(0.4);
  EXPECT_FALSE(m->AirPumpButton->activeSelf());
  world.seconds(0.2);
  EXPECT_TRUE(m->AirPumpButton->activeSelf());
  EXPECT_FALSE(m->PingPongHand->activeSelf());
  EXPECT_FALSE(drop->getComponent<Collider2D>()->enabled());
  EXPECT_FALSE(drop->getComponent<SpriteRenderer>()->enabled());
  world.seconds(1.1);
  Vec3 at = m->AirFillPos->transform().position() + Vec3{1.5f, -0.5f, 0};
  EXPECT_NEAR(distance(m->AirPump->transform().position(), at), 0, 1e-3);
  EXPECT_NEAR(m->ClothTool->transform().position().x, 20, 1e-3);
  EXPECT_EQ(Log::errorCount(), 0u);
}

// A wheel finished while the cloth still has drops to dry or dust to wipe leaves it at work: the
// drops stay (and come back for a later drying), and the cloth stays on the vehicle.
TEST_F(Stations, TheAirPumpLeavesTheClothAtWorkAndItsDrops) {
  for (bool mirror : {false, true}) {
    open("Cem2");
    serviceTools();
    Ref<GameObject> drop;
    world.build([&] {
      drop = spot("Drop", m->WaterBubbleParent, {}, "WaterBubble");
      if (mirror) m->MirrorDust = GameObject::create("MirrorDust");
      spot("Dust", mirror ? m->MirrorDust : m->WaterBubbleParent, {1, 0, 0}, mirror ? "dust" : "WaterBubble");
    });
    auto armed = (mirror ? m->MirrorDust : m->WaterBubbleParent)->child(mirror ? 0 : 1);
    armed->getComponent<Collider2D>()->setEnabled(true);
    armed->getComponent<SpriteRenderer>()->setEnabled(true);
    drop->getComponent<SpriteRenderer>()->setEnabled(true);
    m->ClothTool->transform().setPosition({1, 0, 0});
    m->StartPump();
    world.seconds(1.7);
    EXPECT_TRUE(m->AirPumpButton->activeSelf()) << mirror;
    EXPECT_TRUE(armed->getComponent<Collider2D>()->enabled()) << mirror;
    EXPECT_TRUE(armed->getComponent<SpriteRenderer>()->enabled()) << mirror;
    EXPECT_TRUE(drop->activeInHierarchy()) << mirror;
    EXPECT_NEAR(distance(m->ClothTool->transform().position(), Vec3{1, 0, 0}), 0, 1e-3) << mirror;
  }
}

// From a timed step "the pressed button" is whatever was pressed last; one without a child to spark
// at must not keep the pump away.
TEST_F(Stations, ThePumpIsPlacedAfterAPressOnAButtonWithNothingToSparkAt) {
  open("Cem2");
  serviceTools();
  Ref<GameObject> bare;
  world.build([&] {
    bare = scenes::button("Bare", m->CameraCanvas, "panel", {-300, 0}, {120, 120}, {})->gameObjectRef();
  });
  world.tap(bare);
  ASSERT_EQ(EventSystem::selected(), bare);
  size_t errors = Log::errorCount();
  m->StartPump();
  world.seconds(1.7);
  EXPECT_EQ(Log::errorCount(), errors);
  Vec3 at = m->AirFillPos->transform().position() + Vec3{1.5f, -0.5f, 0};
  EXPECT_NEAR(distance(m->AirPump->transform().position(), at), 0, 1e-3);
}

// Let go away from the wheels the tyre tool glides home; let go on one it is done and the polisher
// comes, once.
TEST_F(Stations, TheTyreToolOnAWheelHandsOverToThePolisher) {
  open("Cem2");
  serviceTools();
  m->TyreTool->transform().setPosition(wheel(0)->transform().position() + Vec3{3, 0, 0});
  m->TyreToolUp();
  EXPECT_TRUE(m->TyreTool->getComponent<ToolDragNNew>()->enabled());
  EXPECT_FALSE(m->DentedCar->getComponent<BoxCollider2D>()->enabled());

  m->TyreTool->transform().setPosition(wheel(1)->transform().position() + Vec3{0.5f, 0.5f, 0});
  m->TyreToolUp();
  EXPECT_FALSE(m->TyreTool->getComponent<ToolDragNNew>()->enabled());
  EXPECT_FALSE(m->TyreTool->getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(m->DentedCar->getComponent<BoxCollider2D>()->enabled());
  world.seconds(1.1);
  EXPECT_NEAR(distance(m->ShinerTool->transform().position(), Vec3{4.73f, 1, 0}), 0, 1e-3);
  EXPECT_NEAR(m->TyreTool->transform().position().x, 20, 1e-3);
}

// The polisher's slot stays open: pressed again after the polish, the tyre tool and then the
// polisher come back and take a hand again, instead of lying there dead.
TEST_F(Stations, TheTyreToolAndThePolisherWorkAgainWhenCalledBack) {
  open("Cem2");
  serviceTools();
  m->TyreTool->transform().setPosition(wheel(0)->transform().position());
  m->TyreToolUp();
  while (!slotOpen(6)) m->CrackCollider(m->ShinerTool->child(0), wheel(0));
  world.seconds(1.1);
  m->ShowTyreTool();
  world.seconds(1.1);
  for (const auto& t : {m->TyreTool, m->ShinerTool}) {
    if (t == m->ShinerTool) {
      m->TyreTool->transform().setPosition(wheel(0)->transform().position());
      m->TyreToolUp();
      world.seconds(1.1);
    }
    auto drag = t->getComponent<ToolDragNNew>();
    EXPECT_TRUE(drag->enabled()) << t->name;
    EXPECT_FALSE(drag->isStop || drag->isDone) << t->name;
    EXPECT_TRUE(t->getComponent<BoxCollider2D>()->enabled()) << t->name;
    Vec3 at = t->transform().position();
    world.press({at.x, at.y});
    world.moveTo({0, -3});
    EXPECT_NEAR(distance(t->transform().position(), Vec3{0, -3, 0}), 0, 1e-3) << t->name;
    world.release();
  }
}

// A hundredth per step of contact until 0.9 (ninety hundredths in floats fall a hair short, so the
// 90th or 91st step ends it): the polisher leaves, slot 6 opens, the bar scrolls to 0.36.
TEST_F(Stations, PolishingEndsWhenNinetyHundredthsAreIn) {
  open("Cem2");
  serviceTools();
  m->ShowShinerTool();
  int steps = 0;
  while (!slotOpen(6) && steps < 200) {
    m->CrackCollider(m->ShinerTool->child(0), wheel(0));
    ++steps;
    if (steps == 60) {
      EXPECT_NEAR(m->StatusSlider->value(), 0.6f, 1e-3);
      EXPECT_TRUE(m->StatusSlider->gameObject().activeSelf());
      EXPECT_TRUE(SoundManager::Instance->CleaningSound->isPlaying());
    }
  }
  EXPECT_NEAR(steps, 90, 1);
  EXPECT_EQ(m->StatusSlider->value(), 0);
  EXPECT_FALSE(m->StatusSlider->gameObject().activeSelf());
  auto drag = m->ShinerTool->getComponent<ToolDragNNew>();
  EXPECT_TRUE(drag->isDone);
  EXPECT_FALSE(drag->enabled());
  EXPECT_FALSE(m->ShinerTool->getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(SoundManager::Instance->CleaningSound->isPlaying());
  world.seconds(1.1);
  EXPECT_NEAR(m->sb2->value(), 0.36f, 1e-3);
  EXPECT_NEAR(distance(m->ShinerTool->transform().position(), Vec3{20, -18, 0}), 0, 1e-3);
}

// Through the real contacts: the polisher's collider held on a wheel counts once per physics step.
TEST_F(Stations, APolisherHeldOnAWheelPolishesItInNinetySteps) {
  open("Cem2");
  serviceTools();
  world.build([&] {
    wheel(0)->tag = "wheel";
    auto rim = wheel(0)->addComponent<CircleCollider2D>();
    rim->setRadius(0.4f);
    rim->setTrigger(true);
  });
  m->ShinerTool->child(0)->setActive(true);
  m->ShinerTool->transform().setPosition(wheel(0)->transform().position());
  world.seconds(0.02 * 60);
  EXPECT_FALSE(slotOpen(6));
  EXPECT_GT(m->StatusSlider->value(), 0.5f);
  world.seconds(0.02 * 40);
  EXPECT_TRUE(slotOpen(6));
}

}  // namespace
