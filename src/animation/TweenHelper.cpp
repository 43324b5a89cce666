/*
 * Undoes the pause from onDisable before requesting the tween again.
 */
#include "animation/TweenHelper.h"

using namespace pf;

void TweenHelper::onEnable() {
  Tween::resume(gameObjectRef());
  requestTween();
}

void TweenHelper::onDisable() { Tween::pause(gameObjectRef()); }
