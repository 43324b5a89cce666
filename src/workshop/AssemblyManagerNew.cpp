/*
 * Runs the workshop bay from scene load up to the x-ray, and supplies the steps its later stages
 * share. Creation picks the stored vehicle, shows it alone and takes the dirt, air and fuel
 * objects from its children, so those references hold only once awake has run. From then on
 * buttons set flags that the frame methods act on: a held lift button lets lateUpdate raise
 * platform and vehicle until the top is reached, which brings in the x-ray tool. Page turns are
 * timed sequences that change the scene while a black layer covers it.
 */
#include "workshop/AssemblyManagerNew.h"

#include <string>

#include "ads/AdmobAds.h"
#include "animation/HeartBeatAnimationEffect.h"
#include "animation/ScaleHelper2.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

using namespace pf;

Ref<AssemblyManagerNew> AssemblyManagerNew::Instance;

namespace {
constexpr float kBaseStep = 0.07f;       // lift platform, local units per frame
constexpr float kVehicleStep = 0.0005f;  // vehicle, local units per frame
// Local height at which the lift ends; reaching exactly -90 already counts as the top.
constexpr float kBaseTop = -90;
constexpr Vec3 kXRayIn{3.85f, 0.86f, 0};
constexpr Vec3 kAssembledAt{-0.5f, 0, 0};
constexpr Vec3 kPumpNozzleIn{0, 2.5f, 0};
}  // namespace

// Bounds-checked access to the lists filled in the scene: an empty or short list gives an error
// with the index and size in it instead of undefined behaviour.
AssemblyManagerNew::Object AssemblyManagerNew::entry(const Objects& list, size_t i) {
  if (i >= list.size())
    throw IndexOutOfRange("no entry " + std::to_string(i) + " in a list of " + std::to_string(list.size()));
  return list[i];
}

// The child count is read again on each pass, so `fn` may hide children but must not detach them:
// the following sibling would move into the freed index and be skipped.
void AssemblyManagerNew::forEachChild(const Object& parent, const std::function<void(GameObject&)>& fn) {
  for (size_t i = 0; i < parent->childCount(); ++i) fn(*parent->child(i));
}

bool AssemblyManagerNew::inScene(std::string_view name) const { return SceneManager::activeSceneName() == name; }

// ---------------------------------------------------------------- creation and the frame

void AssemblyManagerNew::awake() {
  Instance = Ref<AssemblyManagerNew>(this);
  for (auto& car : Cars) car->setActive(false);
  nutCounter = 0;
  int wanted = PlayerPrefs::getInt("TruckNumber");
  // A number the menus never store would otherwise fail every later step: show the first vehicle.
  truck_ = wanted >= 0 && size_t(wanted) < Cars.size() ? wanted : 0;
  if (truck_ != wanted)
    Log::warning("TruckNumber " + std::to_string(wanted) + " names no workshop vehicle; showing vehicle 0");
  // With an empty `Cars` list the fallback number 0 names nothing either, and entry throws here.
  DentedCar = entry(Cars, size_t(truck_));
  DentedCar->setActive(true);
  // Each vehicle must keep this child order: 0 the body, 1 the air point, 2 the fuel point, and
  // within the body 3 soap, 4 water and 5 dust. Both water references are the same child 4, so
  // what one wash does to the drops the other wash finds.
  Object body = DentedCar->child(0);
  SoapBubblesParen = body->child(3);
  WaterBubbleParent = body->child(4);
  WaterBubbleParent2 = body->child(4);
  DustParent3 = body->child(5);
  DustParent3->setActive(true);
  petrolPos = DentedCar->child(2);
  AirFillPos = DentedCar->child(1);
  Time::setTimeScale(1);
}

void AssemblyManagerNew::start() {
  DentedCar->setActive(true);
  Time::setTimeScale(1);
  if (AdmobAds::Instance) AdmobAds::Instance->ShowBannerAd();
}

void AssemblyManagerNew::update() {
  if (isPumping) pumpStep();
  if (isFilling) fuelStep();
  if (Input::pointerPressed()) GenrateSticker();
}

void AssemblyManagerNew::lateUpdate() {
  if (isBase) liftStep();
}

// ---------------------------------------------------------------- the lift

void AssemblyManagerNew::BaseUp() {
  // The platform climbs only between BaseUp and BaseDown. Letting go keeps the height reached, so
  // several short presses add up to the full lift.
  isBase = true;
  PingPongHand->setActive(false);
  BaseButton->getComponent<ScaleHelper2>()->setEnabled(false);
}

void AssemblyManagerNew::BaseDown() {
  isBase = false;
  BaseButton->getComponent<ScaleHelper2>()->setEnabled(true);
}

// Fixed amounts per frame, whatever the frame time.
void AssemblyManagerNew::liftStep() {
  // From a local y of -97 the platform needs about 100 frames at 0.07 each, and the vehicle rises
  // about 0.05 of its own units in that time.
  Vec3 base = Base->transform().localPosition();
  Base->transform().setLocalPosition({base.x, base.y + kBaseStep, base.z});
  Vec3 car = DentedCar->transform().localPosition();
  DentedCar->transform().setLocalPosition({car.x, car.y + kVehicleStep, car.z});
  // Read again after the move, so that the test sees this frame's height and not the last one's.
  base = Base->transform().localPosition();
  if (base.y < kBaseTop) return;
  // Clearing the flag ends the calls from lateUpdate, so XRayIn runs once for the lift.
  isBase = false;
  BaseButton->setActive(false);
  Base->transform().setLocalPosition({base.x, kBaseTop, 0});
  float x = DentedCar->transform().localPosition().x;
  if (inScene("TruckAssembling") || inScene("Dump2")) DentedCar->transform().setLocalPosition({x, 0.74f, 0});
  if (inScene("Oil2")) DentedCar->transform().setLocalPosition({x, 0.6f, 0});
  XRayIn();
}

void AssemblyManagerNew::XRayIn() {
  CameraCanvas->getComponent<Canvas>()->renderMode = RenderMode::World;
  Part1->setActive(false);
  Part2->setActive(true);
  PartsScrollers->gameObject().parent()->setActive(false);
  Base->getComponent<Image>()->setEnabled(true);
  BaseButton->setActive(false);
  DentedCar->setActive(true);
  entry(AssembledTruck, 0)->setActive(false);
  if (inScene("TruckAssembling") || inScene("Dump2")) DentedCar->transform().setPosition({0, 0, 0});
  Tween::moveTo(XRayTool, kXRayIn).time(0.5f).ease(Ease::OutBounce).local();
}

// ---------------------------------------------------------------- buttons

// Leaves `detectCounter` alone: the stages zero it when they end, so a reset here could only cut a
// running scan or picking short of its pieces, and the bay has no more pieces than they count.
void AssemblyManagerNew::skip() {
  pressMark();
  celebrate();
  // The other scenes get only the button mark and the particles; in "Cem2" skipping goes straight
  // on to the soap.
  if (!inScene("Cem2")) return;
  PingPongHand->transform().setPosition({1.34f, -0.55f, 0});
  PingPongHand->transform().setRotation(Quat{});
  PingPongHand->setActive(false);
  startSequence("ShowSoapTool", &AssemblyManagerNew::ShowSoapTool);
}

void AssemblyManagerNew::ClickNext1() { startSequence("TurnPage1", &AssemblyManagerNew::TurnPage1); }

void AssemblyManagerNew::fadeBlackLayer(float alpha) {
  // A fade still running would go on writing the layer's alpha against the new one.
  Tween::stop(BlackLayer);
  Tween::fadeTo(BlackLayer, alpha).time(1);
}

Sequence AssemblyManagerNew::TurnPage1() {
  fadeBlackLayer(1);
  // The fade takes one second, so the objects below change after another second of full black. The
  // layer clears from second 2 to 3, and only then does the soap tool slide in.
  co_await wait(2);
  Sponge->setActive(true);
  showSlider(true);
  for (auto& truck : AssembledTruck) truck->transform().setLocalPosition(kAssembledAt);
  PartsScrollers->gameObject().parent()->setActive(false);
  // The colliders to arm sit in the last child but one: of five children, child 3. The count is
  // unsigned, so without the test a single child would give a huge index.
  Object assembled = entry(AssembledTruck, size_t(truck_));
  if (assembled->childCount() >= 2)
    forEachChild(assembled->child(assembled->childCount() - 2),
                 [](GameObject& item) { item.getComponent<CircleCollider2D>()->setEnabled(true); });
  fadeBlackLayer(0);
  co_await wait(1);
  Tween::moveTo(SoapTool, {4.4f, 2.5f, 0}).time(1).ease(Ease::Linear).local();
  releaseTool(SoapTool);
}

void AssemblyManagerNew::ClickNext2() { startSequence("TurnPage2", &AssemblyManagerNew::TurnPage2); }

Sequence AssemblyManagerNew::TurnPage2() {
  fadeBlackLayer(1);
  co_await wait(2);
  Sponge->setActive(false);
  fadeBlackLayer(0);
  co_await wait(1);
  Tween::moveTo(PetrolMachine, MachinePos->transform().localPosition()).time(1).ease(Ease::OutBounce).local();
  // Lets the machine finish its one-second move before it tilts and the nozzle comes out.
  co_await wait(1);
  Tween::rotateTo(PetrolMachine, {0, 0, 8}).time(0.5f);
  Tween::moveTo(PetrolTool, kPumpNozzleIn).time(1).ease(Ease::OutBounce).local();
}

void AssemblyManagerNew::Home() {
  // Stored before the load, so the value is already there when the next scene starts.
  PlayerPrefs::setInt("home", 1);
  SceneManager::loadScene("Selection");
}

void AssemblyManagerNew::replay() { SceneManager::loadScene("Cem2"); }
void AssemblyManagerNew::LoadThird() { SceneManager::loadScene("Learning"); }
void AssemblyManagerNew::LoadNextLevel() { SceneManager::loadScene("DriverSelection"); }
void AssemblyManagerNew::Load3rdPart(std::string name) { SceneManager::loadScene(name); }

// Parts tagged "AssembledPart" stay visible; the rest are hidden, which leaves at most one open
// outline after HighLightPart.
void AssemblyManagerNew::hideOpenParts() {
  for (auto& part : ShaddedParts)
    if (part->tag != "AssembledPart") part->setActive(false);
}

void AssemblyManagerNew::HighLightPart(int index) {
  hideOpenParts();
  // Tested before the cast, since -1 would otherwise be reported as an enormous index. The open
  // outlines are hidden by now, even when the index is refused.
  if (index < 0) throw IndexOutOfRange("no shaded part " + std::to_string(index));
  entry(ShaddedParts, size_t(index))->setActive(true);
}

void AssemblyManagerNew::HidePart() { hideOpenParts(); }

// ---------------------------------------------------------------- shared steps

void AssemblyManagerNew::pressMark(Vec3 scale) {
  // Timed steps come through here too, so the selection may be empty or an earlier button.
  Object pressed = EventSystem::selected();
  if (!pressed) return;
  if (auto beat = pressed->getComponent<HeartBeatAnimationEffect>()) beat->setEnabled(false);
  pressed->transform().setLocalScale(scale);
}

void AssemblyManagerNew::sparkAt(const GameObject& at) {
  // There is one effect object for all sparks, so it is moved first and then played.
  PartEffect->transform().setPosition(at.transform().position());
  PartEffect->play();
}

// From a timed step "the pressed button" is whatever was pressed last, which may have no child to
// spark at: then there is no spark, and the step goes on.
void AssemblyManagerNew::sparkAtPressed() {
  Object pressed = EventSystem::selected();
  if (pressed && pressed->childCount() > 0) sparkAt(*pressed->child(0));
}

void AssemblyManagerNew::celebrate() { FullScreenParti->play(); }

void AssemblyManagerNew::openSlot(size_t slot) {
  Object button = entry(ToolButtons, slot);
  // A tool button ignores touches until its slot is opened here; the beat shows that it is ready.
  button->getComponent<Image>()->raycastTarget = true;
  button->getComponent<HeartBeatAnimationEffect>()->setEnabled(true);
}

void AssemblyManagerNew::scrollToolBar(float from, float to) {
  // The bar jumps to `from`, whatever it showed before, and reaches `to` in one second: from 0 to
  // 1 it stands at 0.5 after half a second.
  Tween::valueTo(gameObjectRef(), from, to, this, &AssemblyManagerNew::tweenOnUpdateCallBack1)
      .time(1)
      .ease(Ease::Linear);
}

void AssemblyManagerNew::tweenOnUpdateCallBack1(float value) { sb2->setValue(value); }

// The slider itself holds the progress and progress() reads it back, so a stage that counts on it
// has to start from 0.
void AssemblyManagerNew::setProgress(float value) { StatusSlider->setValue(value); }
float AssemblyManagerNew::progress() const { return StatusSlider->value(); }
void AssemblyManagerNew::showSlider(bool on) { StatusSlider->gameObject().setActive(on); }
