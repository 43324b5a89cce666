/*
 * Places the vehicle and takes it through scripted set pieces. A touch method cuts the input and
 * the speed limit at once, then starts a sequence for the timed part. Rides end in leaveCarrier,
 * which gives control back; the finish leaves the speed limit at zero and ends by showing LevelUp.
 * Other scripts reach the vehicle through Instance, so awake must have run first.
 */
#include "driving/StartPoint.h"

#include "animation/Rotate.h"
#include "driving/CarController.h"
#include "driving/CarInput.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animation.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"
#include "shell/StoredSlot.h"

using namespace pf;

Ref<StartPoint> StartPoint::Instance;

namespace {
constexpr int kDriverFigures = 5;
constexpr float kRideSpeed = 5;  // the driving speed limit once a carrier hands the vehicle back
constexpr float kRideGravity = 2.1f;
}  // namespace

void StartPoint::awake() {
  Instance = this;
  // seatDriver looks inside CurrentCar, so the vehicle has to be placed first.
  placeCar();
  seatDriver();
}

// Every level places its first template: the vehicle choice is written back to 0 here.
void StartPoint::placeCar() {
  PlayerPrefs::setInt("TruckNumber", 0);
  PlayerPrefs::setInt("CurrentCar", PlayerPrefs::getInt("TruckNumber"));
  const Template& car = cars.at(size_t(PlayerPrefs::getInt("CurrentCar")));
  CurrentCar = instantiate(car, transform().position(), transform().rotation());
  CurrentCar->setActive(true);
}

// Hides the five figures before showing the stored one, so a figure left visible in the template
// does not ride along.
void StartPoint::seatDriver() {
  Ref<GameObject> holder = carBody()->child(6);
  for (int i = 0; i < kDriverFigures; ++i) holder->child(size_t(i))->setActive(false);
  holder->child(storedSlot("DriverNumber", holder->childCount(), SceneManager::activeSceneName(), "driver"))
      ->setActive(true);
}

Ref<GameObject> StartPoint::carBody() const { return CurrentCar->child(0); }

CarController& StartPoint::carController() const {
  Ref<CarController> c = carBody()->getComponent<CarController>();
  return *c;
}

Rigidbody2D& StartPoint::carRigidbody() const {
  Ref<Rigidbody2D> rb = carBody()->getComponent<Rigidbody2D>();
  return *rb;
}

void StartPoint::showButtons(bool on) {
  leftButton->setActive(on);
  Rightutton->setActive(on);
}

void StartPoint::boardCarrier(Ref<GameObject> carrier) {
  carrier->getComponent<BoxCollider2D>()->setEnabled(false);
  carController().maxSpeed = 0;
}

// The carrier's trigger stays off, so touching it again starts no second ride.
void StartPoint::leaveCarrier() {
  CurrentCar->setParent({});
  carController().maxSpeed = kRideSpeed;
  carRigidbody().setGravityScale(kRideGravity);
  showButtons(true);
}

void StartPoint::crankRotors(Ref<GameObject> crane, bool on) {
  crane->child(3)->getComponent<Rotate>()->setEnabled(on);
  crane->child(4)->getComponent<Rotate>()->setEnabled(on);
}

void StartPoint::CraneTouch(Ref<GameObject> collision) {
  CarInput::Instance->ReleaseGasBrake();
  showButtons(false);
  boardCarrier(collision);
  startSequence("CraneWait", &StartPoint::CraneWait, collision);
}

// A ship hands the vehicle back after 0.5 + 0.5 + 5 + 5 = 11 s, other carriers after 6 s. The
// parent is set before the animation plays, so that the vehicle is carried along.
Sequence StartPoint::CraneWait(Ref<GameObject> collision) {
  co_await wait(0.5);
  SoundManager::Instance->BallonSound->play();
  CurrentCar->setParent(collision);
  co_await wait(0.5);
  if (collision->name == "ship") {
    collision->getComponent<Animation>()->play();
    co_await wait(5);
    co_await wait(5);
  } else {
    crankRotors(collision, true);
    collision->getComponent<Animation>()->play();
    co_await wait(5);
  }
  leaveCarrier();
  if (collision->name == "CraneSeat") crankRotors(collision, false);
}

void StartPoint::CraneTouch2(Ref<GameObject> collision) {
  showButtons(false);
  CarInput::Instance->ReleaseGasBrake();
  showButtons(false);
  boardCarrier(collision);
  startSequence("CraneWait2", &StartPoint::CraneWait2, collision);
}

Sequence StartPoint::CraneWait2(Ref<GameObject> collision) {
  co_await wait(1);
  CurrentCar->setParent(collision);
  // Read after the parent is set, because the target is local to the carrier. The nudge takes 0.5
  // s of the 1 s wait below, so it is over before the carrier's animation starts.
  Tween::moveTo(CurrentCar, CurrentCar->transform().localPosition() + Vec3{0.1f, 0.2f, 0})
      .local()
      .time(0.5f)
      .ease(Ease::Linear);
  co_await wait(1);
  SoundManager::Instance->BallonSound->play();
  SoundManager::Instance->startSound->play();
  collision->getComponent<Animation>()->play();
  co_await wait(10);
  leaveCarrier();
}

void StartPoint::writeAreaFlag() {
  const std::string& scene = SceneManager::activeSceneName();
  if (scene == "Level0") PlayerPrefs::setInt("DesrtLevelf", 1);
  if (scene == "Level1") PlayerPrefs::setInt("SeaLevelf", 1);
  if (scene == "Level3") PlayerPrefs::setInt("SnowLevelf", 1);
}

// crossedFinish stays set, and RacingManager::Jump refuses to jump from here on. With the driving
// speed at zero, the push below carries the vehicle on.
void StartPoint::LevelEnd(Ref<GameObject>) {
  crossedFinish = true;
  writeAreaFlag();
  CarInput::Instance->ReleaseGasBrake();
  CarController& car = carController();
  car.maxSpeed = 0;
  car.RotateForce = 0;
  Rigidbody2D& rb = carRigidbody();
  rb.setGravityScale(0.5f);
  rb.addForce({1700, 10}, ForceMode2D::Force);
  for (auto& p : particles) p->setActive(true);
  SoundManager::Instance->TouchSound->play();
  startSequence("Endwait", &StartPoint::Endwait);
}

// LevelUp appears 0.6 + 5 + 2 = 7.6 s after the finish. Only a stored 0 becomes 1; other values
// are kept.
Sequence StartPoint::Endwait() {
  co_await wait(0.6);
  co_await wait(5);
  co_await wait(2);
  if (PlayerPrefs::getInt("addd") == 0) PlayerPrefs::setInt("addd", 1);
  LevelUp->setActive(true);
}

// Rights and lifts the body inside CurrentCar, whose root stays put. The 3 units are added to the
// current height, so each call lifts it again.
void StartPoint::Dead() {
  Transform& t = carBody()->transform();
  t.setLocalRotation({});
  t.setLocalPosition(t.localPosition() + Vec3{0, 3, 0});
  t.setLocalRotation({});
}
