#pragma once
// A touch on a control whose turn has not come still answers, with the touch sound and a shake of
// `shaken`, so no touch goes unheard. On a world object it answers the presses its collider gets
// (a tool's plate, reached while the tool on it is locked). On a child of a UI button it takes
// the presses the button does not: it mirrors the button's hit-test flag the other way round.
#include "platform/core/Script.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"

class NotYet : public pf::Script, public pf::PointerHandler {
 public:
  pf::Ref<pf::GameObject> shaken;
  pf::Ref<pf::Image> button;  // optional: the UI button whose turn this waits for

  void onEnable() override;
  void lateUpdate() override;
  void pointerDown() override;
  bool handlesPress() const override { return true; }
  // Taken so that the click goes no further up, to the button that is not open yet.
  bool handlesClick() const override { return true; }
  void onPointerDown(const pf::PointerEvent&) override;

 private:
  void followButton();
  void answer();
};
