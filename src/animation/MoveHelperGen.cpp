#include "animation/MoveHelperGen.h"

using namespace pf;

void MoveHelperGen::onEnable() {
  Tween::resume(gameObjectRef());
  // Always linear, whatever easeType says.
  Tween::moveTo(gameObjectRef(), FinalScale).local().ease(Ease::Linear).loop(loopType).time(time);
}

void MoveHelperGen::onDisable() { Tween::pause(gameObjectRef()); }
