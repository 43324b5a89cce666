#pragma once
// Pointer events of any UI element bound to operations: hold buttons (gas, brake, lift) bind down
// and up; tools bind drag.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace pf {

class EventTrigger : public Behaviour, public PointerHandler {
 public:
  using Bindings = std::vector<std::function<void()>>;
  Bindings down, up, click, drag;
  bool pressedByHeldFinger = false;  // a hold button: see PointerHandler::takesHeldFinger

  bool handlesPress() const override { return !down.empty() || !up.empty(); }
  bool handlesClick() const override { return !click.empty(); }
  bool handlesDrag() const override { return !drag.empty(); }
  bool takesHeldFinger() const override { return pressedByHeldFinger && handlesPress(); }
  void onPointerDown(const PointerEvent&) override { run(down, "pointer down"); }
  void onPointerUp(const PointerEvent&) override { run(up, "pointer up"); }
  void onPointerClick(const PointerEvent&) override { run(click, "click"); }
  void onDrag(const PointerEvent&) override { run(drag, "drag"); }

 private:
  void run(const Bindings& bindings, const char* event);
};

}  // namespace pf
