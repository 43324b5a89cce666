#include "driving/CarInput.h"

#include <exception>

#include "driving/CarController.h"
#include "driving/StartPoint.h"
#include "platform/ui/Image.h"
#include "shell/SoundManager.h"

using namespace pf;

Ref<CarInput> CarInput::Instance;

namespace {
constexpr float kAfterRocketMaxSpeed = 4;
constexpr float kLandingGravity = 2.1f;
constexpr size_t kFlameChild = 4;

SoundManager& sounds() { return *SoundManager::Instance; }
GameObject& gasButton() { return *StartPoint::Instance->Rightutton; }
GameObject& brakeButton() { return *StartPoint::Instance->leftButton; }
}  // namespace

void CarInput::awake() { Instance = this; }

void CarInput::start() { startSequence("FindController", &CarInput::FindController); }

// The vehicle is placed by the level start before this runs.
Sequence CarInput::FindController() {
  co_await wait(0.3);
  carController = GameObject::findObjectOfType<CarController>();
}

// A press before the start has looked for the vehicle looks for it itself: a finger put on a
// button as the level shows drives from the start.
CarController& CarInput::controller() {
  if (!carController) carController = GameObject::findObjectOfType<CarController>();
  return *carController;
}

// A press must never stop the input, whatever the scene lacks.
void CarInput::Gas() {
  try {
    sounds().wrenchSound->play();
    controller().HoriTemp = 1;
    gasButton().transform().setLocalScale({0.5f, 0.5f, 0.573f});
  } catch (const std::exception&) {
  }
}

void CarInput::Brake() {
  sounds().wrenchSound->play();
  controller().HoriTemp = -1;
  brakeButton().transform().setLocalScale({0.9f, 0.9f, 1});
}

// During a rocket the buttons only look released: the boost keeps the controller going.
void CarInput::ReleaseGasBrake() {
  try {
    gasButton().transform().setLocalScale({0.573f, 0.573f, 0.573f});
    brakeButton().transform().setLocalScale({1, 1, 1});
    sounds().wrenchSound->stop();
    if (isRocket) return;
    carController->GasBrakeRelease();
    sounds().petrolSound->play();
  } catch (const std::exception&) {
  }
}

// The boost ends with a release; the buttons go away until then, so that a finger held on the gas
// button drives on afterwards.
void CarInput::rocket() {
  sounds().startSound->play();
  isRocket = true;
  StartPoint::Instance->showButtons(false);
  flame(true);
  carController->maxSpeed = 500;
  carController->Booster2();
  Gas();
  startSequence("rocketWait", &CarInput::rocketWait);
}

Sequence CarInput::rocketWait() {
  co_await wait(1);
  flame(false);
  isRocket = false;
  carController->maxSpeed = kAfterRocketMaxSpeed;
  ReleaseGasBrake();
  StartPoint::Instance->showButtons(true);
  for (int i = 0; i < 2; ++i) {
    co_await wait(1);
    carController->maxSpeed = kAfterRocketMaxSpeed;
  }
}

void CarInput::rocket2() {
  sounds().startSound->play();
  isRocket = true;
  flame(true);
  StartPoint::Instance->showButtons(false);
  Gas();
  buttonsTakeTouches(false);
  carController->maxSpeed = 55200;
  auto body = carController->gameObject().getComponent<Rigidbody2D>();
  body->setGravityScale(0.5f);
  carController->Booster();
  Gas();
  startSequence("rocketWait2", &CarInput::rocketWait2);
}

// The buttons come back after the flight's closing release, so that a finger held on the gas
// button drives on from there.
Sequence CarInput::rocketWait2() {
  auto body = carController->gameObject().getComponent<Rigidbody2D>();
  co_await wait(1);
  Gas();
  carController->maxSpeed = 50200;
  Gas();
  co_await wait(1);
  carController->maxSpeed = 10200;
  Gas();
  co_await wait(3);
  body->setGravityScale(kLandingGravity);
  buttonsTakeTouches(true);
  co_await wait(1);
  isRocket = false;
  buttonsTakeTouches(true);
  body->setMass(14);
  body->setGravityScale(kLandingGravity);
  flame(false);
  carController->maxSpeed = kAfterRocketMaxSpeed;
  ReleaseGasBrake();
  StartPoint::Instance->showButtons(true);
  for (int i = 0; i < 3; ++i) {
    co_await wait(1);
    carController->maxSpeed = kAfterRocketMaxSpeed;
  }
}

void CarInput::buttonsTakeTouches(bool on) {
  brakeButton().getComponent<Image>()->raycastTarget = on;
  gasButton().getComponent<Image>()->raycastTarget = on;
}

// The flame burns red while a rocket runs and is hidden, black, otherwise.
void CarInput::flame(bool burning) {
  Ref<GameObject> flameObj = carController->gameObject().child(kFlameChild);
  flameObj->getComponent<ParticleSystem>()->setStartColor(burning ? Color{1, 0, 0, 1} : Color::black());
  flameObj->setActive(burning);
}
