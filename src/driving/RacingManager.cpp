#include "driving/RacingManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "driving/CarController.h"
#include "driving/CarInput.h"
#include "driving/StartPoint.h"
#include "platform/ads/MobileAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "shell/StoredSlot.h"
#include "shell/SoundManager.h"

using namespace pf;

Ref<RacingManager> RacingManager::Instance;

namespace {
constexpr float kJumpDrag = 10;
constexpr float kDrivingDrag = 2;
constexpr float kHeldMass = 25;  // keeps the vehicle still while the underpass turns
constexpr float kDrivingMass = 14;

Rigidbody2D& carRigidbody() { return StartPoint::Instance->carRigidbody(); }
CarController& carController() { return StartPoint::Instance->carController(); }

struct Span {
  float lo = INFINITY, hi = -INFINITY;
};

// How far the solid shapes on and below `obj` reach along world x.
Span solidSpan(const GameObject& obj) {
  Span s;
  for (const Ref<Collider2D>& c : obj.getComponentsInChildren<Collider2D>()) {
    if (c->isTrigger() || !c->enabled()) continue;
    const Transform& t = c->gameObject().transform();
    const Collider2D::Outline shape = c->outline();
    auto reach = [&](float x) {
      s.lo = std::min(s.lo, x);
      s.hi = std::max(s.hi, x);
    };
    if (shape.circle) {
      float x = t.transformPoint({shape.center.x, shape.center.y, 0}).x;
      float r = shape.radius * std::fabs(t.lossyScale().x);
      reach(x - r);
      reach(x + r);
    }
    for (Vec2 p : shape.points) reach(t.transformPoint({p.x, p.y, 0}).x);
  }
  return s;
}

// Whether the vehicle's back still overhangs the bridge's far end.
bool onBridge(const GameObject& bridge) {
  return solidSpan(*StartPoint::Instance->CurrentCar).lo < solidSpan(bridge).hi;
}
}  // namespace

void RacingManager::awake() { Instance = this; }

void RacingManager::start() {
  carController().maxspeed222222222222 = maxspeed222222222222;
  int view = int(storedSlot("ViewNumber", std::min(BackGrounds.size(), BackGrounds2.size()),
                            SceneManager::activeSceneName(), "view"));
  showOnly(BackGrounds, view);
  showOnly(BackGrounds2, view);
  ScoreTExt->text = std::to_string(PlayerPrefs::getInt("CointTotal"));
  menus_.find();
}

void RacingManager::showOnly(const std::vector<Ref<GameObject>>& set, int index) {
  for (auto& obj : set) obj->setActive(false);
  set.at(size_t(index))->setActive(true);
}

// An open pause panel or lose menu holds the game still, and the jump key with it.
void RacingManager::update() {
  if (menus_.open()) return;
  if (!ads::MobileAds::fullScreenAdShowing()) Time::setTimeScale(1);
  if (Input::keyPressed("space")) Jump();
}

void RacingManager::Home() {
  PlayerPrefs::setInt("Pausess", 1);
  PlayerPrefs::setInt("isDeco", 0);
  SceneManager::loadScene("selection");
}

// Every race's replay goes back to the first level.
void RacingManager::Replay() {
  PlayerPrefs::setInt("isDeco", 0);
  SceneManager::loadScene("Level0");
}

// No jump while a set piece has the vehicle (the driving buttons are hidden then) or once the
// finish has it (its light gravity would carry a jump over the end and off the road), and in the
// air a jump only steadies it: jumps must not stack the vehicle up out of sight.
void RacingManager::Jump() {
  const StartPoint& start = *StartPoint::Instance;
  if (!start.Rightutton->activeInHierarchy() || start.crossedFinish) return;
  Rigidbody2D& rb = carRigidbody();
  rb.setAngularDrag(kJumpDrag);
  SoundManager::Instance->jumpSound->play();
  if (carController().isGrounded) rb.addForce({10, 200}, ForceMode2D::Impulse);
  startSequence("JumpWait", &RacingManager::JumpWait);
}

Sequence RacingManager::JumpWait() {
  co_await wait(2);
  carRigidbody().setAngularDrag(kDrivingDrag);
}

void RacingManager::CollectCoins() {
  const int stored = PlayerPrefs::getInt("CointTotal");
  const int total = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;  // a full purse stays full
  scoreCounter = total;
  PlayerPrefs::setInt("CointTotal", total);
  showScore(total);
}

void RacingManager::showScore(int total) {
  ScoreTExt->text = std::to_string(total);
  Tween::punchScale(ScoreTExt->gameObjectRef(), {1, 1, 1}).time(0.5f);
}

void RacingManager::Levelup(Ref<GameObject> collision) {
  collision->getComponent<AudioSource>()->play();
  fullScreenEffect->transform().setPosition(collision->transform().position());
  fullScreenEffect->play();
  startSequence("waitt", &RacingManager::waitt);
}

Sequence RacingManager::waitt() {
  SoundManager::Instance->AirSound->play();
  co_await wait(2);
  carController().GasBrakeRelease();
  carRigidbody().setBodyType(BodyType::Static);
  LevelUpPop->setActive(true);
}

// The bridge has the vehicle until its push: the buttons go away meanwhile, so that a finger held
// on the gas button drives on after the push.
void RacingManager::UnderPassTouch(Ref<GameObject> collision) {
  CarInput::Instance->ReleaseGasBrake();
  StartPoint::Instance->showButtons(false);
  Rigidbody2D& rb = carRigidbody();
  rb.setVelocity({0, 0});
  carController().maxSpeed = 0;
  rb.setMass(kHeldMass);
  Tween::rotateTo(collision, {0, 0, 0}).time(2);
  startSequence("PassWait", &RacingManager::PassWait, collision);
}

Sequence RacingManager::PassWait(Ref<GameObject> collision) {
  co_await wait(1.5);
  SoundManager::Instance->SpraySound->play();
  carRigidbody().addForce({150, 30}, ForceMode2D::Impulse);
  carController().maxSpeed = 5;
  carRigidbody().setMass(kDrivingMass);
  StartPoint::Instance->showButtons(true);
  co_await wait(1);
  SoundManager::Instance->SpraySound->stop();
  // Rising under a vehicle that the push left on it would wedge its back wheel against the far
  // road: the bridge waits until the vehicle is off it.
  while (onBridge(*collision)) co_await nextFrame();
  Tween::rotateTo(collision, {0, 0, 32}).time(2);
}
