/*
 * Plays a sound and a pop at each enabling, so reshowing repeats them.
 */
#include "shell/NoticePop.h"

#include "platform/tween/Tween.h"
#include "shell/SoundManager.h"

using namespace pf;

void NoticePop::onEnable() {
  SoundManager::Instance->TouchSound->play();
  Tween::punchScale(gameObjectRef(), {0.15f, 0.15f, 0}).time(0.4f);
}
