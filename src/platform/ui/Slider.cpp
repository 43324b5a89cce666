/*
 * Turns a pointer position into a value within the range and places the fill and handle to match.
 * Presses and drags go through `follow`, and every value passes `constrain` before layout.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace pf {

float Slider::constrain(float v) const {
  // The two limits may be given in reverse order, while `std::clamp` needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  if (value_ != before) notifyValueChanged(onValueChanged, value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = constrain(v);
  layout();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  follow(e.position);
}

void Slider::onDrag(const PointerEvent& e) { follow(e.position); }

void Slider::becameLive() {
  Selectable::becameLive();
  layout();
}

void Slider::follow(Vec3 pointer) {
  Ref<RectTransform> track = gameObject().getComponent<RectTransform>();
  // Checked here for drags as well as presses, so a slider switched off in the middle of a drag
  // stops moving.
  if (!interactable() || !track) return;
  float t = clamp01(fractionAlong(*track, direction, track->toLocal(pointer)));
  setValue(lerp(minValue, maxValue, t));
}

void Slider::layout() {
  Ref<RectTransform> track = gameObject().getComponent<RectTransform>();
  if (!track) return;
  float t = normalizedValue();
  if (GameObject* fill = fillRect.get()) {
    setLengthAlong(*fill, direction, t * lengthAlong(*track, direction));
    // The fill's centre lies halfway to the value: at `t` = 0.25 it is a quarter of the track
    // long, centred at 0.125, so it begins at the track's start.
    placeCentreAt(*track, pointAlong(*track, direction, t / 2), *fill);
  }
  if (GameObject* handle = handleRect.get()) placeCentreAt(*track, pointAlong(*track, direction, t), *handle);
}

}  // namespace pf
