#pragma once
// Presses on a 2D collider bound to operations, as EventTrigger does for UI elements: a scene makes
// an object of the world pressable (a hold to pump, a tap on a part) without a script of its own.
#include <functional>
#include <vector>

#include "platform/core/Script.h"

namespace pf {

class PointerTrigger : public Script {
 public:
  using Bindings = std::vector<std::function<void()>>;
  Bindings down, up;

  void pointerDown() override;
  void pointerUp() override;

 private:
  void run(const Bindings& bindings, const char* event);
};

}  // namespace pf
