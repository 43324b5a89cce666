/*
 * Maps the vehicle body's x between startX and finishX, which must differ, to a slider value from
 * 0 to 1.
 */
#include "driving/DistanceMeter.h"

#include "driving/StartPoint.h"

using namespace pf;

void DistanceMeter::update() {
  if (!StartPoint::Instance || !StartPoint::Instance->CurrentCar) return;
  float x = StartPoint::Instance->carBody()->transform().position().x;
  slider->setValueWithoutNotify(clamp01((x - startX) / (finishX - startX)));
}
