/*
 * Shows the Hand objects while the pointer is down, skipping empty entries.
 */
#include "shell/OnOff.h"

void OnOff::pointerDown() { showHand(true); }
void OnOff::pointerUp() { showHand(false); }

void OnOff::showHand(bool on) {
  for (auto& h : Hand)
    if (h) h->setActive(on);
}
