#pragma once
// UI components that take part in presses implement this. The event system sends each event to
// every live handler of the first object, from the pressed element up through its parents, that
// handles that kind of event.
#include "platform/core/Math.h"

namespace pf {

struct PointerEvent {
  Vec3 position;       // world
  Vec3 pressPosition;  // world, where the press began
  Vec3 delta;          // world, since the previous event
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool handlesPress() const { return false; }  // down and up
  virtual bool handlesClick() const { return false; }
  virtual bool handlesDrag() const { return false; }
  // Sliders follow the pointer from the first movement; others wait for a small threshold so that
  // a shaky tap stays a tap.
  virtual bool dragsAtOnce() const { return false; }
  // Hold buttons may take a finger that went down where no element took it and still rests there
  // when the button is shown under it (see UISystem).
  virtual bool takesHeldFinger() const { return false; }
  virtual void onPointerDown(const PointerEvent& e) {}
  virtual void onPointerUp(const PointerEvent& e) {}
  virtual void onPointerClick(const PointerEvent& e) {}
  virtual void onBeginDrag(const PointerEvent& e) {}
  virtual void onDrag(const PointerEvent& e) {}
  virtual void onEndDrag(const PointerEvent& e) {}
};

}  // namespace pf
