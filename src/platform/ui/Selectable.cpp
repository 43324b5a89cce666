/*
 * Holds the pressed and interactable flags and shows them as a tint on the graphic. Whatever
 * changes a flag calls `showState`, where disabled wins over pressed. A release is accepted even
 * when disabled, so no press is left behind.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"

namespace pf {

void Selectable::setInteractable(bool on) {
  interactable_ = on;
  // Drops the press, so that enabling the control again does not show it as pressed.
  if (!on) pressed_ = false;
  showState();
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (!interactable_) return;
  pressed_ = true;
  showState();
}

void Selectable::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  showState();
}

void Selectable::notifyValueChanged(const ValueListeners& listeners, float value) {
  ValueListeners copy = listeners;  // a listener may change the list
  for (auto& listener : copy) guard(*this, "onValueChanged", [&] { listener(value); });
}

void Selectable::becameLive() { showState(); }

void Selectable::stoppedBeingLive() {
  pressed_ = false;
  showState();
}

Ref<Graphic> Selectable::graphic() const {
  return targetGraphic ? targetGraphic : gameObject().getComponent<Graphic>();
}

void Selectable::showState() {
  Ref<Graphic> g = graphic();
  if (!g) return;
  if (!interactable_)
    g->setTint(disabledTint);
  else
    g->setTint(pressed_ ? pressedTint : Color::white());
}

}  // namespace pf
