// The service stages of the workshop: the drive to the filling station and polishing the wheel.
#include "animation/Rotate.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"

using namespace pf;

// ---------------------------------------------------------------- the filling station

void AssemblyManagerNew::ShowPetrolMachine() {
  celebrate();
  Bg->getComponent<Image>()->sprite = PeterolBg;
  DentedCar->transform().setPosition({-12, -0.64f, 0});
  Tween::moveTo(DentedCar, {2, 1.21f, 0}).time(3).ease(Ease::Linear).local();
  startSequence("wait34", &AssemblyManagerNew::wait34);
  int vehicle = PlayerPrefs::getInt("CurrentVehicle");
  if (vehicle < 12 || vehicle > 15) {
    Object body = DentedCar->child(0);
    auto front = body->child(0), rear = body->child(1);
    front->getComponent<SpriteRenderer>()->sprite = rear->getComponent<SpriteRenderer>()->sprite;
    front->transform().setLocalScale(rear->transform().localScale());
  }
  setProgress(0);
  isMachine = true;
}

Sequence AssemblyManagerNew::wait34() {
  DentParent->setActive(false);
  Object body = DentedCar->child(0);
  std::vector<Ref<Rotate>> spins;
  for (size_t wheel : {0u, 1u}) {
    spins.push_back(body->child(wheel)->addComponent<Rotate>());
    spins.back()->speed = -1;
  }
  co_await wait(3);
  Tween::moveTo(PetrolMach, {0.65f, -0.64f, 0}).time(2).ease(Ease::Linear).local();
  PetrolMach->child(1)->setActive(false);
  DentParent->setActive(false);
  if (DentedCar->name == "Tracter") Tween::moveTo(DentedCar, {0.96f, 1.21f, 0}).time(3).ease(Ease::Linear).local();
  co_await wait(2);
  for (auto& spin : spins) spin->setEnabled(false);
  PricePopUp->setActive(true);
}

void AssemblyManagerNew::SelectPrice() {
  if (Object pressed = EventSystem::selected()) Tween::punchScale(pressed, {1.5f, 1.5f, 1.5f}).time(0.5f);
  destroy(PricePopUp, 1);
}

// ---------------------------------------------------------------- fuel

void AssemblyManagerNew::MachineClick() {
  if (!isMachine) return;
  isFilling = true;
  auto clip = PetrolMach->getComponent<Animation>();
  clip->setEnabled(true);
  clip->play();
}

void AssemblyManagerNew::MachineClickOff() {
  isFilling = false;
  PetrolMach->getComponent<Animation>()->setEnabled(false);
}

// One frame of holding the fuel button; the progress stays where it ends.
void AssemblyManagerNew::fuelStep() {
  if (!FuelAdded->isPlaying()) FuelAdded->play();
  showSlider(true);
  setProgress(progress() + 0.001f);
  if (progress() < 0.9f) return;
  celebrate();
  showSlider(false);
  isFilling = false;
  FuelAdded->stop();
  Tween::moveTo(PetrolMach, {20, -0.6f, 0}).time(1).ease(Ease::OutBounce).local();
  PetrolButton->setActive(false);
  petPip->setActive(false);
  openSlot(8);
}

// ---------------------------------------------------------------- air

void AssemblyManagerNew::PumpIn() {
  PumpTool->getComponent<Animator>()->setEnabled(true);
  isPumping = true;
  PingPongHand->setActive(false);
}

void AssemblyManagerNew::PumpOut() {
  PumpTool->getComponent<Animator>()->setEnabled(false);
  isPumping = false;
}

// One frame of pumping; it stops adding past full, and is done long before.
void AssemblyManagerNew::pumpStep() {
  if (progress() > 1) return;
  setProgress(progress() + 0.0008f);
  showSlider(true);
  if (progress() < 0.6f) return;
  setProgress(0);
  isPumping = false;
  Tween::moveTo(AirPump, {2.33f, -8, 0}).time(1).ease(Ease::Linear);
  AirPumpButton->setActive(false);
  showSlider(false);
  PingPongHand->setActive(false);
  openSlot(7);
  scrollToolBar(sb2->value(), 0);
}

// ---------------------------------------------------------------- polish

void AssemblyManagerNew::CrackCollider(Object, Object) {
  AudioSource& cleaning = *SoundManager::Instance->CleaningSound;
  if (!cleaning.isPlaying()) cleaning.play();
  setProgress(progress() + 0.01f);
  showSlider(true);
  if (progress() < 0.9f) return;
  setProgress(0);
  cleaning.stop();
  DropCounter = 0;
  retireTool(ShinerTool, ToolFlag::Done);
  showSlider(true);
  Tween::moveTo(ShinerTool, {20, -18, 0}).time(1).ease(Ease::Linear);
  celebrate();
  openSlot(6);
  showSlider(false);
  startSequence("RollerWait", &AssemblyManagerNew::RollerWait);
  scrollToolBar(sb2->value(), 0.36f);
}
