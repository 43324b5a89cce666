/*
 * Stores the pressed track's number, gives feedback, and after a short wait has DecoManager start
 * the race.
 */
#include "levels/CarSelection.h"

#include "levels/DecoManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"

using namespace pf;

void CarSelection::pointerDown() {
  // The object's name must be a number, as it is parsed here.
  PlayerPrefs::setInt("CurrentLevel", parseInt(gameObject().name));
  Tween::punchScale(gameObjectRef(), {1, 1, 1}).time(0.5f);
  Vec3 at = transform().position();
  Transform& effect = HitEffect->transform();
  // The effect keeps its own z and so its depth in the scene.
  effect.setPosition({at.x, at.y, effect.position().z});
  HitEffect->play();
  startSequence("StartWait", &CarSelection::StartWait);
}

Sequence CarSelection::StartWait() {
  SoundManager::Instance->TouchSound->play();
  co_await wait(1);
  DecoManager::Instance->startRace();
}

void CarSelection::Home() { SceneManager::loadScene("main"); }
