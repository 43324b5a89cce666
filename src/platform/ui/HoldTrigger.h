#pragma once
// A press held down, as steps: `step` runs once a frame from the press until the release, for
// controls that work while they are held (turning a wrench). Hiding the control ends the hold.
#include <functional>

#include "platform/core/Script.h"
#include "platform/ui/PointerHandler.h"

namespace pf {

class HoldTrigger : public Script, public PointerHandler {
 public:
  std::function<void()> step;

  bool held() const { return held_; }
  bool handlesPress() const override { return true; }
  void onPointerDown(const PointerEvent&) override { held_ = true; }
  void onPointerUp(const PointerEvent&) override { held_ = false; }
  void update() override;
  void onDisable() override { held_ = false; }

 private:
  bool held_ = false;
};

}  // namespace pf
