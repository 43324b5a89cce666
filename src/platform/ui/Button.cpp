#include "platform/ui/Button.h"

#include "platform/core/Guard.h"

namespace pf {

void Button::onPointerClick(const PointerEvent&) {
  if (interactable()) click();
}

void Button::click() {
  // A binding may add to or clear the list, or destroy this button.
  std::vector<std::function<void()>> bindings = onClick;
  for (auto& binding : bindings) guard(*this, "onClick", binding);
}

}  // namespace pf
