#include "animation/ScaleHelper2.h"

using namespace pf;

void ScaleHelper2::onEnable() {
  Tween::resume(gameObjectRef());
  Tween::scaleTo(gameObjectRef(), FinalScale).ease(easeType).loop(loopType).time(time);
}

void ScaleHelper2::onDisable() { Tween::pause(gameObjectRef()); }
