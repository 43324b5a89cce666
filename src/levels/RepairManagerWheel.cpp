// The repair level after painting: the tyre change, air, shine and fuel stages of RepairManager.
#include "animation/Rotate.h"
#include "animation/RotateHelper.h"
#include "animation/ScaleHelper2.h"
#include "levels/Drag.h"
#include "levels/DragRotateSlowDown.h"
#include "levels/RepairManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

// From an empty bar, reaching kDone takes about 485 steps (0.97 / 0.002), roughly 8 s of holding
// at 60 frames a second. A lower frame rate makes it longer.
constexpr float kStep = 0.002f;  // per frame of holding, or per step of rubbing
constexpr float kDone = 0.97f;
constexpr int kNuts = 4;
constexpr size_t kWrench = 3, kAirTool = 4, kShiner = 5, kFuelTool = 6;
constexpr size_t kWrenchButton = 3, kAirButton = 4, kShinerButton = 5;
constexpr Vec3 kOffRight{10, 0, 0};
constexpr Vec3 kEntry{-10, 0, 0};
constexpr Vec3 kNewTyreAt{-4.87f, -1.47f, 0};
constexpr Vec3 kWrenchRest{0, 0.4f, 0};
constexpr Vec3 kPumpAtTyre{1.5f, 2.1f, 0.5f};
constexpr Vec3 kPumpAway{0, -7, 0};
constexpr Vec3 kButtonsAway{50, 0, 0};
constexpr Vec3 kPetrolBelowGrid{0, -0.7f, 0};
constexpr Vec3 kPetrolAway{-30, 0, 0};

// A tool that has reached its target stays where the manager puts it: no more dragging and no
// glide back to where it was picked up, which would pull it off its target.
void holdInPlace(GameObject& tool) {
  Ref<Drag> drag = tool.getComponent<Drag>();
  drag->isStop = true;
  drag->isDone = false;
}

void fade(GameObject& obj, float by) {
  SpriteRenderer& sr = *obj.getComponent<SpriteRenderer>();
  Color c = sr.color();
  c.a -= by;
  sr.setColor(c);
}

}  // namespace

// Counted per frame, but not while the pause panel holds the game.
void RepairManager::update() {
  if (Time::paused()) return;
  airUpdate();
  petrolUpdate();
}

// ---------------------------------------------------------------- carrier

void RepairManager::TyreMovement(bool ismoving) {
  MovingTyres = GameObject::findGameObjectsWithTag("Tyre");
  for (auto& tyre : MovingTyres) {
    tyre->getComponent<Rotate>()->setEnabled(ismoving);
    // The spin can end at any angle, so the tyres are set back to no rotation when they stop.
    if (!ismoving) tyre->transform().setLocalRotation(Quat{});
  }
}

void RepairManager::driveOut() {
  TyreMovement(true);
  moveLocal(CurrentCar->parent(), kOffRight, 3);
}

void RepairManager::driveIn() {
  // The vehicle left towards the right and is put on the left here, to come in from that side.
  // Callers wait out driveOut's 3 s first; an earlier call would cut the departure short.
  CurrentCar->parent()->transform().setPosition(kEntry);
  moveLocal(CurrentCar->parent(), {0, 0, 0}, 3);
}

void RepairManager::showBar(bool on) { StatusSlider->gameObject().setActive(on); }

void RepairManager::advanceBar(Slider& bar) { bar.setValue(bar.value() + kStep); }

// ---------------------------------------------------------------- tyre change

void RepairManager::StartTyreWorking() {
  counter = 0;
  FullScreenParti->play();
  ColorDoneButton->setActive(false);
  ColorGrid->setActive(false);
  parkBodyWorkTools();
  driveOut();
  startSequence(CarWait());
}

Sequence RepairManager::CarWait() {
  NutParent = GameObject::findWithTag("NutParent");
  RearTyre = NutParent->parent();
  // The first nut gets its collider and marker because counter starts at 0, and NutCollider places
  // the wrench on the nut that counter names.
  Ref<GameObject> firstNut = NutParent->child(0);
  setBox(*firstNut, true);
  firstNut->child(0)->setActive(true);
  co_await wait(3);
  // The new tyre copies the undamaged sprite before the rear tyre is given the broken one; the
  // other way round, both would look broken.
  spriteOf(*newTyre).sprite = spriteOf(*RearTyre).sprite;
  spriteOf(*RearTyre).sprite = brokenTyre.at(carSlot_);
  driveIn();
  for (auto& button : Buttons) moveLocal(button, kButtonsAway, 0.5f);
  setBox(*Tools.at(kWrench), true);
  // The body work plates stay away; those of the wrench, air tool and shiner come to x 0, each at
  // its own height.
  for (size_t b : {kWrenchButton, kAirButton, kShinerButton}) {
    Ref<GameObject> button = Buttons.at(b);
    Tween::moveTo(button, {0, button->transform().localPosition().y, 0}).ease(Ease::OutBounce).time(0.5f).local();
  }
  // Another 3 s covers driveIn, so the tyres stop turning as the vehicle comes to rest.
  co_await wait(3);
  TyreMovement(false);
}

void RepairManager::NutCollider(Ref<GameObject> obj, Ref<GameObject>) {
  obj->child(0)->setActive(true);
  setBox(*obj, false);
  holdInPlace(*obj);
  // As a child of NutParent the wrench shares the nuts' local space, so a nut's local position can
  // serve as its target.
  obj->setParent(NutParent);
  Tween::stop(obj);
  moveLocal(obj, NutParent->child(size_t(counter))->transform().localPosition(), 0.5f);
  // From here on DragRotateSlowDown calls RotateNut in each frame the pointer is held and the game
  // is not paused.
  obj->getComponent<DragRotateSlowDown>()->setEnabled(true);
  NutParent->child(size_t(counter))->child(0)->setActive(false);
}

void RepairManager::moveWrenchTo(size_t slot) {
  Ref<GameObject> wrench = Tools.at(kWrench);
  Tween::stop(wrench);
  moveLocal(wrench, NutParent->child(slot)->transform().localPosition(), 0.5f);
}

// One call is one frame of turning. counter is both the number of nuts off and the index of the
// nut being turned: after the third nut it is 3 and the wrench moves to child 3; after the fourth,
// 4 < 4 fails and the stage ends.
void RepairManager::RotateNut() {
  showBar(true);
  advanceBar(*StatusSlider);
  if (StatusSlider->value() < kDone) return;
  NutParent->child(size_t(counter))->setActive(false);
  FullScreenParti->play();
  StatusSlider->setValue(0);
  counter += 1;
  sounds().ToolDoneSound->play();
  if (counter < kNuts) {
    moveWrenchTo(size_t(counter));
    return;
  }
  allNutsOff();
}

void RepairManager::allNutsOff() {
  Ref<GameObject> wrench = Tools.at(kWrench);
  wrench->child(0)->setActive(false);
  sounds().ToolDoneSound->play();
  // The parent changes before the move, because kWrenchRest is relative to the plate.
  wrench->setParent(Buttons.at(kWrenchButton));
  counter = 0;
  setBox(*NutParent, true);
  newTyre->setActive(true);
  moveLocal(newTyre, kNewTyreAt, 0.5f);
  moveLocal(wrench, kWrenchRest, 0.5f);
  wrench->getComponent<DragRotateSlowDown>()->setEnabled(false);
  // With DragRotateSlowDown off, a release no longer stops Rotate, so it is stopped here and the
  // wrench set straight.
  wrench->getComponent<Rotate>()->setEnabled(false);
  wrench->transform().setLocalRotation(Quat{});
}

void RepairManager::ApplyNewTyre(Ref<GameObject> obj, Ref<GameObject> collision) {
  setBox(*obj, false);
  holdInPlace(*obj);
  moveLocal(obj, collision->transform().position(), 0.5f);
  setBox(*collision, false);
  startSequence(TyreWait());
}

Sequence RepairManager::TyreWait() {
  co_await wait(0.5);
  // The wheel on the vehicle takes on the new look and the loose tyre is hidden, so the later
  // stages deal with RearTyre alone.
  spriteOf(*RearTyre).sprite = spriteOf(*newTyre).sprite;
  newTyre->setActive(false);
  FullScreenParti->play();
  setBox(*Tools.at(kAirTool), true);
  showBar(false);
  StatusSlider->setValue(0);
  moveLocal(AirPump, RearTyre->transform().position() + kPumpAtTyre, 0.5f);
  AirFillButton->setActive(true);
}

// ---------------------------------------------------------------- air

void RepairManager::startPump() {
  sounds().AirSound->play();
  AirPump->getComponent<Animation>()->setEnabled(true);
  isPumping = true;
  // The pulse stops before the pressed size is set, or it could overwrite it. stopPump goes the
  // other way round: size first, pulse last.
  AirFillButton->getComponent<ScaleHelper2>()->setEnabled(false);
  AirFillButton->transform().setLocalScale({0.7f, 0.7f, 0.7f});
}

void RepairManager::stopPump() {
  sounds().AirSound->stop();
  AirPump->getComponent<Animation>()->setEnabled(false);
  isPumping = false;
  AirFillButton->transform().setLocalScale({1, 1, 1});
  AirFillButton->getComponent<ScaleHelper2>()->setEnabled(true);
}

// Filling can be done in parts: stopPump clears isPumping but leaves the bar, so a press after
// stopping at 0.4 goes on from 0.4.
void RepairManager::airUpdate() {
  if (!isPumping) return;
  showBar(true);
  advanceBar(*StatusSlider);
  if (StatusSlider->value() >= kDone) finishAir();
}

void RepairManager::finishAir() {
  sounds().ToolDoneSound->play();
  // The bar fills while pumping is still on, so everything startPump set going is stopped here
  // without waiting for stopPump.
  isPumping = false;
  FullScreenParti->play();
  AirPump->getComponent<Animation>()->setEnabled(false);
  moveLocal(AirPump, kPumpAway, 0.5f);
  DummyCollider->setActive(true);
  setBox(*Tools.at(kShiner), true);
  setBox(*Tools.at(kAirTool), false);
  StatusSlider->setValue(0);
  setPulse(kAirButton, false);
  setPulse(kShinerButton, true);
  showBar(false);
  AirFillButton->setActive(false);
  sounds().AirSound->stop();
}

// ---------------------------------------------------------------- shine

void RepairManager::shinerCollider(Ref<GameObject>, Ref<GameObject>) {
  showBar(true);
  advanceBar(*StatusSlider);
  // The scratches fade by the same step as the bar grows. From alpha 1 and an empty bar, some 485
  // steps leave about 0.03 of alpha, and finishShine then hides the lines.
  fade(*LinesParent, kStep);
  fade(*LinesParent->child(0), kStep);
  cl = spriteOf(*LinesParent).color();
  if (!sounds().SpraySound->isPlaying()) sounds().SpraySound->play();
  if (StatusSlider->value() < kDone) return;
  finishShine();
}

void RepairManager::finishShine() {
  sounds().ToolDoneSound->play();
  LineHand1->setActive(false);
  LineHand2->setActive(false);
  LinesParent->setActive(false);
  FullScreenParti->play();
  StatusSlider->setValue(0);
  driveOut();
  DummyCollider->setActive(false);
  // CarWait2 starts together with the drive out; its first 3 s let the vehicle leave before the
  // plates are hidden and driveIn moves it.
  startSequence(CarWait2());
  setPulse(kShinerButton, false);
  setBox(*Tools.at(kShiner), false);
}

// ---------------------------------------------------------------- fuel

Sequence RepairManager::CarWait2() {
  co_await wait(3);
  for (auto& button : Buttons) button->setActive(false);
  driveIn();
  setBox(*Tools.at(kFuelTool), true);
  moveLocal(PetrolMachine, ColorGridPos->transform().position() + kPetrolBelowGrid, 0.5f);
  PetrolButton->setActive(true);
  StatusSlider->setValue(0);
  showBar(false);
  co_await wait(3);
  TyreMovement(false);
}

void RepairManager::startPetrol() {
  sounds().petrolSound->play();
  PetrolPip->getComponent<Animator>()->setEnabled(true);
  isPetrol = true;
  Needle->getComponent<RotateHelper>()->setEnabled(true);
  petrolCircle->setActive(true);
}

// Stopping leaves both bars as they are, so the next startPetrol goes on from the same level.
void RepairManager::stopPetrol() {
  sounds().petrolSound->stop();
  PetrolPip->getComponent<Animator>()->setEnabled(false);
  isPetrol = false;
  Needle->getComponent<RotateHelper>()->setEnabled(false);
  petrolCircle->setActive(false);
}

// The main bar keeps counting out of sight; the gauge is what the player watches.
void RepairManager::petrolUpdate() {
  if (!isPetrol) return;
  showBar(false);
  // Both bars take the same step, but the main bar alone decides when the tank is full. Set to 0
  // in CarWait2, it needs about 485 frames whatever the gauge began at.
  advanceBar(*StatusSlider);
  advanceBar(*slider2);
  slider2->gameObject().setActive(true);
  if (StatusSlider->value() >= kDone) finishPetrol();
}

void RepairManager::finishPetrol() {
  slider2->gameObject().setActive(false);
  // Reached from update while the fuel is still flowing, so the flow, the needle and the sound are
  // stopped here without waiting for stopPetrol.
  isPetrol = false;
  FullScreenParti->play();
  PetrolPip->getComponent<Animator>()->setEnabled(false);
  moveLocal(PetrolMachine, kPetrolAway, 5);
  StatusSlider->setValue(0);
  PetrolButton->setActive(false);
  LevelUP->setActive(true);
  Needle->getComponent<RotateHelper>()->setEnabled(false);
  sounds().petrolSound->stop();
}
