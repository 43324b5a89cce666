/*
 * Requests a local move; the inherited easeType has no effect here.
 */
#include "animation/MoveHelperGen.h"

using namespace pf;

void MoveHelperGen::requestTween() {
  Tween::moveTo(gameObjectRef(), FinalScale).local().ease(Ease::Linear).loop(loopType).time(time);
}
