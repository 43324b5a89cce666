#include "platform/input/PointerTrigger.h"

#include "platform/core/Guard.h"

namespace pf {

void PointerTrigger::pointerDown() { run(down, "pointer down"); }
void PointerTrigger::pointerUp() { run(up, "pointer up"); }

void PointerTrigger::run(const Bindings& bindings, const char* event) {
  Bindings copy = bindings;  // a binding may change the list or destroy this trigger
  for (auto& binding : copy) guard(*this, event, binding);
}

}  // namespace pf
