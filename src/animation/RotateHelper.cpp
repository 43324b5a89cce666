/*
 * Supplies the rotation tween that TweenHelper requests on each enable.
 */
#include "animation/RotateHelper.h"

using namespace pf;

void RotateHelper::requestTween() {
  Tween::rotateTo(gameObjectRef(), FinalScale).ease(easeType).loop(loopType).time(time);
}
