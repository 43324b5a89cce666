#pragma once
// A scroll bar: a value from 0 to 1 shown by a handle that covers `size` of the track. Dragging the
// handle moves it; pressing the track elsewhere brings the handle's centre to the pointer. A scroll
// view that uses it follows the value, however it was set.
#include <functional>
#include <vector>

#include "platform/ui/Direction.h"
#include "platform/ui/Selectable.h"

namespace pf {

class Scrollbar : public Selectable {
 public:
  Direction direction = Direction::LeftToRight;
  Ref<GameObject> handleRect;
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);  // clamped to 0..1; listeners hear of a change only
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);  // the handle's share of the track, 0..1

  bool handlesDrag() const override { return true; }
  bool dragsAtOnce() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 protected:
  void becameLive() override;

 private:
  float pointerFraction(Vec3 pointer) const;
  void follow(Vec3 pointer);
  void layout();

  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;  // where along the handle the press took hold, as a fraction of the track
};

}  // namespace pf
