#pragma once
// The base of buttons, sliders and scroll bars: the UI objects a press can select (the selection is
// "the pressed button"). It tints its target graphic while pressed and while not interactable.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace pf {

class Selectable : public Behaviour, public PointerHandler {
 public:
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  // The graphic that shows the state; the object's own graphic when unset.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool pressed() const { return pressed_; }

  bool handlesPress() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;

 protected:
  using ValueListeners = std::vector<std::function<void(float)>>;
  // Runs each listener with `value` under the failure guard.
  void notifyValueChanged(const ValueListeners& listeners, float value);
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  Ref<Graphic> graphic() const;
  void showState();

  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace pf
