/*
 * Counts fingers on a pedal and repeats the press of whichever pedal stays held.
 */
#include "driving/Pedal.h"

#include "driving/CarInput.h"

void Pedal::Down() {
  ++fingers_;
  press();
}

void Pedal::Up() {
  if (fingers_ > 0) --fingers_;
  CarInput::Instance->ReleaseGasBrake();
  if (held())
    press();
  else if (other && other->held())
    other->press();
}
