/*
 * Moves an object with the pointer, sends it home on release and starts a reaction when it touches
 * something. The pointer handlers set the position and the two flags; update reads isDone each
 * frame and does the glide, even for a locked object. triggerEnter picks the reaction from the
 * active scene, the object's own name and the tag of what it met. Longer reactions change
 * colliders, sound and effects at once, then leave the ending to a timed sequence.
 */
#include "levels/Drag.h"

#include <string>

#include "animation/MoveHelperGen.h"
#include "animation/Rotate.h"
#include "animation/RotateHelper.h"
#include "animation/ScaleHelper2.h"
#include "driving/CarController.h"
#include "driving/RacingManager.h"
#include "driving/StartPoint.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/kit/CameraFollow.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"
#include "shell/selectionManager.h"

using namespace pf;

namespace {

constexpr float kReturnSpeed = 7;  // world units per second

pf::AudioSource& machineSound() { return *SoundManager::Instance->MachineSound; }

void playMachineUnlessPlaying() {
  if (!machineSound().isPlaying()) machineSound().play();
}

void setChildRotateHelpers(GameObject& obj, bool on) {
  obj.child(1)->getComponent<RotateHelper>()->setEnabled(on);
  obj.child(2)->getComponent<RotateHelper>()->setEnabled(on);
}

Ref<GameObject> mainCameraObject() { return Camera::main()->gameObjectRef(); }

void setCameraFollow(bool on) { mainCameraObject()->getComponent<CameraFollow>()->setEnabled(on); }

void setDrivingButtons(bool on) {
  StartPoint::Instance->leftButton->setActive(on);
  StartPoint::Instance->Rightutton->setActive(on);
}

Ref<GameObject> vehicleBody() { return StartPoint::Instance->CurrentCar->child(0); }

void setCutterRotates(GameObject& obj, bool on) {
  obj.child(0)->getComponent<Rotate>()->setEnabled(on);
  obj.child(1)->getComponent<Rotate>()->setEnabled(on);
}

}  // namespace

void Drag::update() {
  // stepTowards reports arrival, which clears isDone so the object rests. At 7 units a second, 3.5
  // units take half a second. isStop is not looked at, which is how a locked object can still be
  // sent home.
  if (isDone && transform().stepTowards(startPos, kReturnSpeed * Time::deltaTime())) isDone = false;
}

// Caught on its way back, it keeps the place it was heading for: the spot where a finger met it
// mid-glide is no resting place. Locked and sent home, it goes on under the finger.
void Drag::pointerDown() {
  // isDone has to be read before the next line clears it. Picked up at x 0, let go at x 5 and
  // caught at x 3, the object still has isDone set, so startPos stays 0.
  if (!isDone) startPos = transform().position();
  if (!isStop) isDone = false;
  if (SoundManager::Instance) SoundManager::Instance->DragSound->play();
  const std::string& scene = SceneManager::activeSceneName();
  const std::string& tag = gameObject().tag;
  if (scene == "LevelSelection" && tag == "sponge") selectionManager::Instance->LoadLevel(gameObjectRef());
  if (scene == "DriverSelection" && tag == "Player") selectionManager::Instance->SelectDriver(gameObjectRef());
}

void Drag::pointerDrag() {
  if (isStop) return;
  isDone = false;
  Vec2 pointer = Input::pointerWorldPosition();
  // Only x and y follow the pointer; the object keeps its own z, so its depth does not change.
  transform().setPosition({pointer.x, pointer.y, transform().position().z});
  // A dragged object stops its own idle motion for good.
  if (auto clip = gameObject().getComponent<Animation>()) clip->stop();
  if (auto animator = gameObject().getComponent<Animator>()) animator->setEnabled(false);
  if (auto pulse = gameObject().getComponent<ScaleHelper2>()) pulse->setEnabled(false);
}

void Drag::pointerUp() {
  if (!isStop) isDone = true;
}

// Name, tag and scene together let at most one of these branches match a contact; a contact that
// matches none does nothing.
void Drag::triggerEnter(Collider2D& collider) {
  const std::string& scene = SceneManager::activeSceneName();
  const std::string& own = gameObject().name;
  Ref<GameObject> other = collider.gameObjectRef();
  const std::string tag = other->tag;

  if (own == "hallParti" && tag == "Finish") {
    other->setActive(false);
    gameObject().getComponent<ParticleSystem>()->play();
    if (scene == "Level0") playMachineUnlessPlaying();
  }
  if (scene == "main" && own == "hallParti2" && tag == "Player") {
    showTouched(other);
    startSequence("SeedWait", &Drag::SeedWait, other);
  }
  if (scene == "Level1" && own == "hallParti2" && tag == "setHand") {
    playMachineUnlessPlaying();
    showTouched(other);
    setChildRotateHelpers(gameObject(), true);
    startSequence("SeedWait", &Drag::SeedWait, other);
  }
  if (scene == "Level2" && own == "SprayParent" && tag == "hit") burst();
  if (scene == "Level2" && own == "SprayParent" && tag == "lock")
    startSequence("SeedWait3", &Drag::SeedWait3, other);
  if ((scene == "Level3" || scene == "Level4") && own == "waterDril" && tag == "Finish") other->setActive(false);
  if (scene == "Level3" && own == "WaterParent" && tag == "hit") burst();
  if (scene == "Level4" && own == "CutterParent" && tag == "hit") cutter(other);
  if (scene == "Level5" && own == "DiggerParent" && tag == "nut") digger(other);
}

// A mould is touched: it shows for a moment (SeedWait then turns it into what it reveals).
void Drag::showTouched(Ref<GameObject> other) {
  // With its collider off first, the mould cannot be met again while SeedWait is pending.
  other->getComponent<BoxCollider2D>()->setEnabled(false);
  gameObject().getComponent<ParticleSystem>()->play();
  other->getComponent<SpriteRenderer>()->setEnabled(true);
}

Sequence Drag::SeedWait(Ref<GameObject> touched) {
  co_await wait(1.5);
  touched->getComponent<SpriteRenderer>()->setEnabled(false);
  touched->child(0)->setActive(true);
  // In "main" the touch started neither the rotate helpers nor the machine sound, so there is
  // nothing to stop; in Level1 triggerEnter started both.
  if (SceneManager::activeSceneName() != "main") {
    setChildRotateHelpers(gameObject(), false);
    machineSound().stop();
  }
}

// Spray or water: the children show while hits keep coming and hide 3 s after the last one.
void Drag::burst() {
  playMachineUnlessPlaying();
  for (size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(true);
  tempp = gameObjectRef();
  // Stopping the pending run restarts the countdown: with hits at 0 s and 2 s the children hide at
  // 5 s. Without the stop, the older run would hide them at 3 s.
  stopSequence("SeedWait2");
  startSequence("SeedWait2", &Drag::SeedWait2);
}

Sequence Drag::SeedWait2() {
  co_await wait(3);
  for (size_t i = 0; i < tempp->childCount(); ++i) tempp->child(i)->setActive(false);
  machineSound().stop();
}

Sequence Drag::SeedWait3(Ref<GameObject> lock) {
  // The lock holds for 1 s, then loses its collider and its scripted motion so that gravity can
  // take it. It is destroyed 4 s after the contact.
  co_await wait(1);
  lock->getComponent<BoxCollider2D>()->setEnabled(false);
  lock->getComponent<MoveHelperGen>()->setEnabled(false);
  lock->getComponent<Rigidbody2D>()->setGravityScale(1);
  co_await wait(3);
  destroy(lock);
}

// The hose swallows what it touches: the thing flies into it, turning and shrinking.
void Drag::cutter(Ref<GameObject> other) {
  machineSound().play();
  setCutterRotates(gameObject(), true);
  gameObject().child(2)->getComponent<ParticleSystem>()->play();
  other->getComponent<BoxCollider2D>()->setEnabled(false);
  // The target is the tool's position at the moment of contact; it does not follow a tool that
  // moves on. The thing arrives after 0.5 s and has shrunk to nothing at 0.6 s.
  Tween::moveTo(other, transform().position()).ease(Ease::Linear).time(0.5f);
  Tween::rotateTo(other, {0, 0, -45}).time(0.5f);
  Tween::scaleTo(other, {0, 0, 0}).time(0.6f);
  tempp = gameObjectRef();
  stopSequence("SeedWait5");
  startSequence("SeedWait5", &Drag::SeedWait5);
}

Sequence Drag::SeedWait5() {
  co_await wait(3);
  setCutterRotates(*tempp, false);
  machineSound().stop();
}

// The digger loads the vehicle: the player's controls rest while the camera watches.
void Drag::digger(Ref<GameObject> other) {
  // Following stops here because SeedWait6 later moves the camera by tween, and both at once would
  // fight over its position.
  setCameraFollow(false);
  other->getComponent<BoxCollider2D>()->setEnabled(false);
  setDrivingButtons(false);
  Ref<GameObject> body = vehicleBody();
  body->getComponent<CarController>()->GasBrakeRelease();
  Vec3 at = body->transform().position();
  // The vehicle stops 2 units right of the touched object, at its own height: with that object at
  // x 40 it ends at x 42. The 2 s match the first wait in SeedWait6.
  Tween::moveTo(body, {other->transform().position().x + 2, at.y, 0}).ease(Ease::Linear).time(2);
  startSequence("SeedWait6", &Drag::SeedWait6, gameObjectRef(), other);
}

Sequence Drag::SeedWait6(Ref<GameObject> diggerObj, Ref<GameObject> dug) {
  co_await wait(2);
  machineSound().play();
  diggerObj->getComponent<Animation>()->play();
  co_await wait(0.7);
  // The pieces vanish one by one, 0.3 s apart. With 5 children the loop ends 4.2 s after the
  // contact: 2 + 0.7 + 5 * 0.3.
  for (size_t i = 0; i < dug->childCount(); ++i) {
    co_await wait(0.3);
    dug->child(i)->setActive(false);
  }
  Vec3 body = vehicleBody()->transform().position();
  Tween::moveTo(mainCameraObject(), {body.x + 0.6f, body.y - 0.9f, body.z - 10}).ease(Ease::Linear).time(2);
  // The camera move takes 2 s, so this wait lets it finish before CameraFollow takes over again.
  co_await wait(3);
  machineSound().stop();
  setDrivingButtons(true);
  setCameraFollow(true);
  RacingManager::Instance->startCloude();
}
