/*
 * Runs `step` under the failure guard on each update while held.
 */
#include "platform/ui/HoldTrigger.h"

#include "platform/core/Guard.h"

namespace pf {

void HoldTrigger::update() {
  if (held_ && step) guard(*this, "hold", step);
}

}  // namespace pf
