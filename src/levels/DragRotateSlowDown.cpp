/*
 * While the pointer is held, each frame keeps the object's Rotate enabled and calls
 * RepairManager::RotateNut; otherwise rotation and sound stop.
 */
#include "levels/DragRotateSlowDown.h"

#include "animation/Rotate.h"
#include "levels/RepairManager.h"
#include "platform/input/Input.h"
#include "shell/SoundManager.h"

using namespace pf;

void DragRotateSlowDown::update() {
  AudioSource& ratchet = *SoundManager::Instance->wrenchSound;
  Ref<Rotate> turn = gameObject().getComponent<Rotate>();
  if (Input::pointerHeld()) {
    turn->setEnabled(true);
    RepairManager::Instance->RotateNut();
    // Without this test the sound would restart every frame.
    if (!ratchet.isPlaying()) ratchet.play();
  } else {
    turn->setEnabled(false);
    ratchet.stop();
  }
}
