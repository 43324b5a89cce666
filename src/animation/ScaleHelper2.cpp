/*
 * Supplies the scaling tween; pausing and resuming stay in TweenHelper.
 */
#include "animation/ScaleHelper2.h"

using namespace pf;

void ScaleHelper2::requestTween() {
  Tween::scaleTo(gameObjectRef(), FinalScale).ease(easeType).loop(loopType).time(time);
}
