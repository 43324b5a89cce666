#include <string>

#include "platform/app/TestWorld.h"
#include "platform/core/Bind.h"
#include "platform/ui/Button.h"
#include "workshop/WorkshopFixture.h"

using namespace pf;
using namespace workshop_test;

namespace {

using Service = Bay;

// The fuel flows only once the machine is in place, a thousandth a frame, and ends at 0.9.
TEST_F(Service, FuelFillsWhileHeldKeepsItsLevelWhenLetGoAndEndsAtNineTenths) {
  open("Oil2");
  m->MachineClick();
  world.frames(10);
  EXPECT_EQ(m->StatusSlider->value(), 0);  // the machine has not come yet

  m->ShowPetrolMachine();
  m->MachineClick();
  world.frames(300);
  m->MachineClickOff();
  float held = m->StatusSlider->value();
  EXPECT_NEAR(held, 0.3f, 0.002f);
  EXPECT_TRUE(m->FuelAdded->isPlaying());
  world.frames(60);
  EXPECT_EQ(m->StatusSlider->value(), held);
  m->MachineClick();
  world.frames(590);
  EXPECT_FALSE(slotOpen(8));
  world.frames(15);
  EXPECT_TRUE(slotOpen(8));
  EXPECT_FALSE(m->FuelAdded->isPlaying());
  EXPECT_FALSE(m->petPip->activeSelf());
  EXPECT_GE(m->StatusSlider->value(), 0.9f);  // not reset
  // Pressed again, the machine is still there and ends again at once.
  m->ToolButtons[8]->getComponent<Image>()->raycastTarget = false;
  m->MachineClick();
  world.frames(1);
  EXPECT_TRUE(slotOpen(8));
}

TEST_F(Service, PumpingAddsAFrameStepAndEndsAtSixTenths) {
  open("Cem2");
  m->PumpIn();
  EXPECT_TRUE(m->PumpTool->getComponent<Animator>()->enabled());
  world.frames(100);
  m->PumpOut();
  EXPECT_NEAR(m->StatusSlider->value(), 0.08f, 0.002f);
  world.frames(100);
  EXPECT_NEAR(m->StatusSlider->value(), 0.08f, 0.002f);
  m->PumpIn();
  world.frames(660);
  EXPECT_TRUE(slotOpen(7));
  EXPECT_EQ(m->StatusSlider->value(), 0);
  EXPECT_FALSE(m->AirPumpButton->activeSelf());
  world.seconds(1.1);
  EXPECT_NEAR(m->sb2->value(), 0, 1e-4);
}

// A chosen sticker is stamped wherever the screen is pressed next; before the choice, nothing is.
TEST_F(Service, StickersStampWherePressedOnceOneIsChosen) {
  open("Cem2");
  Ref<GameObject> pick;
  world.build([&] {
    m->stickerTemplate = Template{"Sticker", [] { return scenes::sprite("Sticker", {}, "panel", {}, {1, 1}); }};
    auto b = scenes::button("Sticker3", m->CameraCanvas, "panel", {-300, 0}, {120, 120},
                            bind(m, &AssemblyManagerNew::SelectSticker));
    scenes::image("Picture", b->gameObjectRef(), "star", {0, 0}, {100, 100});
    pick = b->gameObjectRef();
  });
  world.tap({2, 2});
  EXPECT_FALSE(GameObject::find("Sticker(Clone)"));
  world.tap(pick);
  EXPECT_FALSE(GameObject::find("Sticker(Clone)"));  // the choosing press stamps nothing
  world.tap({2, 1.5f});
  auto stamp = GameObject::find("Sticker(Clone)");
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->getComponent<SpriteRenderer>()->sprite, scenes::art("star"));
  EXPECT_NEAR(distance(stamp->transform().position(), Vec3{2, 1.5f, 0}), 0, 0.02f);
}

}  // namespace
