#include "levels/DragRotateSlowDown.h"

#include "animation/Rotate.h"
#include "levels/RepairManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "shell/SoundManager.h"

using namespace pf;

void DragRotateSlowDown::update() {
  AudioSource& ratchet = *SoundManager::Instance->wrenchSound;
  Ref<Rotate> turn = gameObject().getComponent<Rotate>();
  // A finger on the pause panel holds the game, not the wrench.
  if (Input::pointerHeld() && !Time::paused()) {
    turn->setEnabled(true);
    RepairManager::Instance->RotateNut();
    if (!ratchet.isPlaying()) ratchet.play();
  } else {
    turn->setEnabled(false);
    ratchet.stop();
  }
}
