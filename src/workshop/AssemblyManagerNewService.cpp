// The service stages of the workshop: the drive to the filling station, the fuel nozzle and the
// fuel machine, the air pump, the tyre tool and polishing the wheel. Fuelling and pumping fill
// by fixed amounts per frame, whatever the frame time.
#include <array>

#include "animation/HeartBeatAnimationEffect.h"
#include "animation/Rotate.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"
#include "workshop/AssemblyManagerNew.h"
#include "workshop/ToolDragNNew.h"

using namespace pf;

namespace {

// Counted from zero, a fuel fill takes about 900 steps (0.9 / 0.001), a pumping about 750 (0.6 /
// 0.0008) and a polish about 90 (0.9 / 0.01). Changing a step or its full mark changes how long
// the child has to keep at it.
constexpr float kFuelStep = 0.001f, kFuelFull = 0.9f;
constexpr float kPumpStep = 0.0008f, kPumpFull = 0.6f;
constexpr float kShineStep = 0.01f, kShineFull = 0.9f;
constexpr float kTyreReach = 1.2f;  // world units from a wheel's centre that count as on it

// Where the nozzle goes for each truck number, in its parent's units.
constexpr std::array<Vec3, 6> kNozzleTargets = {{{-5.351f, 1.317f, 0},
                                                 {-2.649f, -0.577f, 0},
                                                 {-2.322f, -0.576f, 0},
                                                 {-2.32f, -0.72f, 0},
                                                 {-2.648f, -0.236f, 0},
                                                 {-2.315f, -0.412f, 0}}};

AudioSource& cleaningSound() { return *SoundManager::Instance->CleaningSound; }

// There is no local() here, so the target is in world units, unlike the moves of the fuel machine
// and the nozzle, which are given in their parent's units.
void moveLinear(const AssemblyManagerNew::Object& obj, Vec3 to, float seconds) {
  Tween::moveTo(obj, to).time(seconds).ease(Ease::Linear);
}

}  // namespace

// ---------------------------------------------------------------- the filling station

void AssemblyManagerNew::ShowPetrolMachine() {
  celebrate();
  Bg->getComponent<Image>()->sprite = PeterolBg;
  DentedCar->transform().setPosition({-12, -0.64f, 0});
  Tween::moveTo(DentedCar, {2, 1.21f, 0}).time(3).ease(Ease::Linear).local();
  startSequence("wait34", &AssemblyManagerNew::wait34);
  int vehicle = PlayerPrefs::getInt("CurrentVehicle");
  // Vehicles 12 to 15 keep their own front wheel. For every other number the front wheel takes
  // over the rear one's sprite and scale.
  if (vehicle < 12 || vehicle > 15) {
    Object body = DentedCar->child(0);
    auto front = body->child(0), rear = body->child(1);
    front->getComponent<SpriteRenderer>()->sprite = rear->getComponent<SpriteRenderer>()->sprite;
    front->transform().setLocalScale(rear->transform().localScale());
  }
  setProgress(0);
  // Opens the gate in MachineClick, which ignores presses until this is set.
  isMachine = true;
}

// Runs alongside the drive that ShowPetrolMachine starts: the wheels turn, the fuel machine slides
// in, then the wheels stop and the price choice appears.
Sequence AssemblyManagerNew::wait34() {
  DentParent->setActive(false);
  Object body = DentedCar->child(0);
  // Kept across the waits so that the very components added here are the ones switched off at the
  // end.
  std::vector<Ref<Rotate>> spins;
  for (size_t wheel : {0u, 1u}) {
    spins.push_back(body->child(wheel)->addComponent<Rotate>());
    spins.back()->speed = -1;
  }
  // Matches the 3 seconds of the drive, so the machine comes in only once the vehicle has arrived.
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
  Object pressed = EventSystem::selected();
  if (pressed) Tween::punchScale(pressed, {1.5f, 1.5f, 1.5f}).time(0.5f);
  // The one-second delay leaves time for the half-second punch on the pressed button to be seen
  // before the pop-up is destroyed.
  destroy(PricePopUp, 1);
}

// ---------------------------------------------------------------- the nozzle and the fuel machine

void AssemblyManagerNew::PetrolCollider() {
  int truck = PlayerPrefs::getInt("TruckNumber");
  // A truck number outside 0 to 5 leaves the nozzle where it is; the hand, the machine's presses
  // and the progress reset below still follow.
  if (truck >= 0 && size_t(truck) < kNozzleTargets.size())
    Tween::moveTo(PetrolTool, kNozzleTargets[size_t(truck)]).time(0.5f).ease(Ease::Linear).local();
  HandSign->setActive(true);
  PetrolMachine->getComponent<Image>()->raycastTarget = true;
  setProgress(0);
}

void AssemblyManagerNew::ShowpetTool() {
  pressMark();
  sparkAtPressed();
  PetrolButton->setActive(true);
  setProgress(0);
  showSlider(false);
  isMachine = true;
  rollMachineUp({-0.2f, 0.1f, 0});
}

// The fuel machine parks at the tank with its nozzle in and its hose on: a machine called again
// after a fill comes back whole.
void AssemblyManagerNew::rollMachineUp(Vec3 offset) {
  Tween::moveTo(PetrolMach, petrolPos->transform().position() + offset).time(1).ease(Ease::OutBounce).local();
  PetrolMach->child(2)->setActive(true);
  petPip->setActive(true);
}

// Press and release work as a pair: this starts the filling and the machine's clip,
// MachineClickOff stops both. Neither touches the progress, so a second press carries on from the
// level already reached.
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

void AssemblyManagerNew::fuelStep() {
  if (!FuelAdded->isPlaying()) FuelAdded->play();
  showSlider(true);
  setProgress(progress() + kFuelStep);
  // Progress is not zeroed at the end of a fill; PetrolCollider and ShowpetTool do that before the
  // next one.
  if (progress() < kFuelFull) return;
  celebrate();
  showSlider(false);
  isFilling = false;
  FuelAdded->stop();
  Tween::moveTo(PetrolMach, {20, -0.6f, 0}).time(1).ease(Ease::OutBounce).local();
  PetrolButton->setActive(false);
  petPip->setActive(false);
  openSlot(8);
}

// ---------------------------------------------------------------- the air pump

void AssemblyManagerNew::StartPump() {
  pressMark({1, 1, 1});
  startSequence("ShowAirPumpTool", &AssemblyManagerNew::ShowAirPumpTool);
}

void AssemblyManagerNew::ShowPumpTool() {
  pressMark();
  sparkAtPressed();
  moveLinear(PumpTool, {4.26f, 1.8f, 0}, 1);
}

void AssemblyManagerNew::PumpIn() {
  PumpTool->getComponent<Animator>()->setEnabled(true);
  isPumping = true;
  PingPongHand->setActive(false);
}

void AssemblyManagerNew::PumpOut() {
  PumpTool->getComponent<Animator>()->setEnabled(false);
  isPumping = false;
}

void AssemblyManagerNew::pumpStep() {
  // Pumping normally ends at 0.6, so this only stops a step that finds the shared progress already
  // above 1.
  if (progress() > 1) return;
  setProgress(progress() + kPumpStep);
  showSlider(true);
  if (progress() < kPumpFull) return;
  // The stages share one progress value, so it is cleared here for whichever comes next.
  setProgress(0);
  isPumping = false;
  moveLinear(AirPump, {2.33f, -8, 0}, 1);
  AirPumpButton->setActive(false);
  showSlider(false);
  PingPongHand->setActive(false);
  openSlot(7);
  scrollToolBar(sb2->value(), 0);
}

// ---------------------------------------------------------------- the tyre tool

void AssemblyManagerNew::ShowTyreTool() {
  pressMark();
  sparkAtPressed();
  moveLinear(TyreTool, {4.42f, 1.67f, 0}, 1);
  releaseTool(TyreTool);  // its slot calls it again after it has done its work
  // DropCounter is shared with the washing stages. Zeroing it in the middle of drying or wiping
  // loses nothing, because keepDriedCount and wipe recount the spots already done.
  DropCounter = 0;
  setProgress(0);
  showSlider(false);
}

void AssemblyManagerNew::TyreToolUp() {
  Object body = DentedCar->child(0);
  Vec3 at = TyreTool->transform().position();
  Object wheel;
  // The distance runs from the tool to each wheel's centre: 1.2 still counts, 1.3 does not. If
  // both wheels are in reach, child 1 wins because it is checked last.
  for (size_t i : {0u, 1u})
    if (distance(body->child(i)->transform().position(), at) <= kTyreReach) wheel = body->child(i);
  // Let go away from both wheels, the tool is not retired and can be tried again.
  if (!wheel) return;
  // Retiring comes before the move, so that dragging is off while the tool slides away.
  retireTool(TyreTool, ToolFlag::Done);
  moveLinear(TyreTool, {20, 1.67f, 0}, 1);
  sparkAt(*wheel);
  Tween::punchScale(wheel, {0.15f, 0.15f, 0}).time(0.5f);
  SoundManager::Instance->ToolDoneSound->play();
  ShowShinerTool();
}

// ---------------------------------------------------------------- polish

void AssemblyManagerNew::ShowShinerTool() {
  pressMark();
  sparkAtPressed();
  moveLinear(ShinerTool, {4.73f, 1, 0}, 1);
  releaseTool(ShinerTool);
  DentedCar->getComponent<BoxCollider2D>()->setEnabled(true);
  setProgress(0);
  showSlider(false);
}

// Each contact adds one fixed step, and neither object is looked at, so it makes no difference
// which part is rubbed.
void AssemblyManagerNew::CrackCollider(Object, Object) {
  AudioSource& cleaning = cleaningSound();
  // Contacts come in quick succession; starting the sound only when it is silent keeps it from
  // restarting at each one.
  if (!cleaning.isPlaying()) cleaning.play();
  setProgress(progress() + kShineStep);
  showSlider(true);
  if (progress() < kShineFull) return;
  setProgress(0);
  cleaning.stop();
  DropCounter = 0;
  retireTool(ShinerTool, ToolFlag::Done);
  showSlider(true);
  moveLinear(ShinerTool, {20, -18, 0}, 1);
  celebrate();
  openSlot(6);
  showSlider(false);
  // Shared with the roller stage: a second later it hides the rollers' frame and the slider and
  // zeroes the progress once more.
  startSequence("RollerWait", &AssemblyManagerNew::RollerWait);
  scrollToolBar(sb2->value(), 0.36f);
}
