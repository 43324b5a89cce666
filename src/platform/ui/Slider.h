#pragma once
// A slider: a value between `minValue` and `maxValue` set by pressing or dragging along its
// rectangle (the track). It lays out its fill (stretched from the start to the value) and its
// handle (at the value). Progress bars are sliders that nobody drags (interactable off).
#include <functional>
#include <vector>

#include "platform/ui/Direction.h"
#include "platform/ui/Selectable.h"

namespace pf {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<GameObject> fillRect;
  Ref<GameObject> handleRect;
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const { return value_; }
  // Clamps to the range (rounded when `wholeNumbers`); listeners hear of a change only.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0 at `minValue`, 1 at `maxValue`.
  float normalizedValue() const;

  bool handlesDrag() const override { return true; }
  bool dragsAtOnce() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 protected:
  void becameLive() override;

 private:
  float constrain(float v) const;
  void follow(Vec3 pointer);
  void layout();

  float value_ = 0;
};

}  // namespace pf
