#include "animation/RotateHelper.h"

using namespace pf;

void RotateHelper::onEnable() {
  Tween::resume(gameObjectRef());
  Tween::rotateTo(gameObjectRef(), FinalScale).ease(easeType).loop(loopType).time(time);
}

void RotateHelper::onDisable() { Tween::pause(gameObjectRef()); }
