#include "platform/ui/EventTrigger.h"

#include "platform/core/Guard.h"

namespace pf {

void EventTrigger::run(const Bindings& bindings, const char* event) {
  Bindings copy = bindings;  // a binding may change the list or destroy this trigger
  for (auto& binding : copy) guard(*this, event, binding);
}

}  // namespace pf
