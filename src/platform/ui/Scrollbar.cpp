/*
 * Keeps the value and handle size within 0 to 1 and lays the handle out after each change. A press
 * records where it took hold of the handle, and `follow` turns the pointer's place on the track
 * back into a value.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

namespace pf {

void Scrollbar::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  // Compared after clamping, so pushing past an end already reached tells nobody.
  if (value_ != before) notifyValueChanged(onValueChanged, value_);
}

void Scrollbar::setValueWithoutNotify(float v) {
  value_ = std::isnan(v) ? 0 : clamp01(v);
  layout();
}

void Scrollbar::setSize(float s) {
  size_ = std::isnan(s) ? 0 : clamp01(s);
  layout();
}

float Scrollbar::pointerFraction(Vec3 pointer) const {
  Ref<RectTransform> track = gameObject().getComponent<RectTransform>();
  return track ? fractionAlong(*track, direction, track->toLocal(pointer)) : 0;
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  if (!interactable()) return;
  Ref<RectTransform> handle = handleRect ? handleRect->getComponent<RectTransform>() : nullptr;
  bool onHandle = handle && handle->containsWorld(e.position);
  // The handle's centre travels only from half its size to one minus that: with size 0.2 and value
  // 0.75 it is at 0.1 + 0.6 = 0.7.
  float centre = size_ / 2 + value_ * (1 - size_);
  grab_ = onHandle ? pointerFraction(e.position) - centre : 0;
  follow(e.position);
}

void Scrollbar::onDrag(const PointerEvent& e) {
  if (interactable()) follow(e.position);
}

void Scrollbar::becameLive() {
  Selectable::becameLive();
  layout();
}

void Scrollbar::follow(Vec3 pointer) {
  // A handle as long as the track has nowhere to go, and the division below would be by zero.
  if (size_ >= 1) return;
  float centre = pointerFraction(pointer) - grab_;
  setValue((centre - size_ / 2) / (1 - size_));
}

void Scrollbar::layout() {
  Ref<RectTransform> track = gameObject().getComponent<RectTransform>();
  GameObject* handle = handleRect.get();
  if (!track || !handle) return;
  setLengthAlong(*handle, direction, size_ * lengthAlong(*track, direction));
  placeCentreAt(*track, pointAlong(*track, direction, size_ / 2 + value_ * (1 - size_)), *handle);
}

}  // namespace pf
