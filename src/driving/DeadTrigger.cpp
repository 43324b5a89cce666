/*
 * Sorts the vehicle's physics contacts into game events. Trigger contacts pass through a fixed
 * chain of tag and name tests that calls the mud, race and set-piece managers, while solid
 * collisions have a shorter list of their own. Touching "Ground" raises a flag on the game manager
 * and starts its countdown; leaving the ground lowers the flag again. The managers are reached
 * through their static instances, so a scene needs the ones that its objects' tags and names call
 * for.
 */
#include "driving/DeadTrigger.h"

#include "driving/CarInput.h"
#include "driving/Level1Manager.h"
#include "driving/RacingManager.h"
#include "driving/StartPoint.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"

using namespace pf;

namespace {

// Keeps Level1Manager's instance out of use here unless the mud scene is the active one.
bool inMudRun() { return SceneManager::activeSceneName() == "RacingLevel"; }

void playDragSound() { SoundManager::Instance->DragSound->play(); }

}  // namespace

void DeadTrigger::start() { manager = GameObject::findObjectOfType<GameManager>(); }

// Every row that matches acts, in this order: one object may be several things at once.
void DeadTrigger::triggerEnter(Collider2D& col) {
  Ref<GameObject> other = col.gameObjectRef();
  if (inMudRun() && other->tag == "mud") Level1Manager::Instance->MudCollider(gameObjectRef(), other);
  if (inMudRun() && other->tag == "busy") other->setActive(false);
  if (other->tag == "Ground") fallOff();
  if (other->name == "end") RacingManager::Instance->Levelup(other);
  hazards(other);
  pickups(other);
  setPieces(other);
  ownContacts(other);
}

void DeadTrigger::hazards(Ref<GameObject> other) {
  if (other->tag == "dent") {
    // The dent turns solid, so later contacts with it arrive in collisionEnter instead of
    // triggerEnter.
    other->getComponent<BoxCollider2D>()->setTrigger(false);
    Tween::rotateTo(other, {0, 0, -10}).time(1);
  }
  if (other->tag == "waterParti") {
    SoundManager::Instance->jumpSound->play();
    Ref<ParticleSystem> splash = other->parent()->getComponent<ParticleSystem>();
    // A splash still playing is left to run on rather than started again by the next contact.
    if (!splash->isPlaying()) splash->play();
  }
  if (other->tag == "LevelMusic") {
    playDragSound();
    removeLater(other);
  }
}

void DeadTrigger::pickups(Ref<GameObject> other) {
  if (other->name == "magnet") other->setActive(false);
  if (other->name == "rocket") {
    other->parent()->setActive(false);
    CarInput::Instance->rocket();
  }
  if (other->name == "rocket2") {
    // Only the sprite and the first child go; the object itself stays active, unlike "rocket",
    // whose whole parent is switched off.
    other->getComponent<SpriteRenderer>()->setEnabled(false);
    other->child(0)->setActive(false);
    CarInput::Instance->rocket2();
  }
  if (other->name == "standCol") {
    other->setActive(false);
    other->parent()->transform().setLocalEulerAngles({0, 0, 120});
  }
  if (other->tag == "hit" || other->tag == "dent") playDragSound();
}

void DeadTrigger::setPieces(Ref<GameObject> other) {
  if (other->name == "CraneSeat") StartPoint::Instance->CraneTouch(other);
  if (other->name == "ship") StartPoint::Instance->CraneTouch(other);
  if (other->name == "Lifter") StartPoint::Instance->CraneTouch2(other);
  if (other->name == "Finish") StartPoint::Instance->LevelEnd(other);
  if (other->name == "underPass") RacingManager::Instance->UnderPassTouch(other);
}

// Rows that depend on which of the vehicle's contact objects this copy sits on.
void DeadTrigger::ownContacts(Ref<GameObject> other) {
  // "Myground" is a different tag from "Ground": it sets the vehicle upright at once and starts no
  // countdown.
  if (gameObject().name == "DeadTrigger" && other->tag == "Myground") StartPoint::Instance->Dead();
  if (gameObject().name == "CoinTrigger" && other->tag == "chain") SoundManager::Instance->RollerSound->play();
}

// Each contact starts its own countdown; leaving the ground in time clears the flag they test.
void DeadTrigger::fallOff() {
  manager->isDead = true;
  manager->startSequence("Dead", manager->Dead());
}

void DeadTrigger::triggerExit(Collider2D& col) {
  if (col.gameObject().tag == "Ground") manager->isDead = false;
}

void DeadTrigger::collisionEnter(const Collision2D& collision) {
  Ref<GameObject> other = collision.collider->gameObjectRef();
  if (other->name == "magnet") other->setActive(false);
  if (other->tag == "LevelMusic") {
    playDragSound();
    removeLater(other);
  }
  if (other->tag == "hit" || other->tag == "dent") playDragSound();
  // This tests the tag on a solid object; the way to LevelEnd in setPieces tests the name.
  // Collider and sprite are switched off instead of the whole object, because the child's
  // particles must still play.
  if (other->tag == "Finish") {
    playDragSound();
    other->getComponent<CircleCollider2D>()->setEnabled(false);
    other->getComponent<SpriteRenderer>()->setEnabled(false);
    other->child(0)->getComponent<ParticleSystem>()->play();
  }
}

void DeadTrigger::removeLater(Ref<GameObject> obj) { startSequence("ColWait", &DeadTrigger::ColWait, obj); }

// Knocked objects first stop meeting the vehicle, then go.
Sequence DeadTrigger::ColWait(Ref<GameObject> obj) {
  // The object is destroyed 5 s after the contact: 2 s as it was, then 3 s on the "box" layer.
  co_await wait(2);
  obj->layer = Layers::nameToLayer("box");
  co_await wait(3);
  destroy(obj);
}
