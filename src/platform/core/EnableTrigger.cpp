/*
 * Runs the `shown` callback, if set, whenever onEnable is called.
 */
#include "platform/core/EnableTrigger.h"

#include "platform/core/Guard.h"

namespace pf {

void EnableTrigger::onEnable() {
  if (shown) guard(*this, "shown", shown);
}

}  // namespace pf
