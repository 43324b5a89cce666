#pragma once
// A scroll view: its content (a child of the view port) is dragged within the view port, which
// clips it. Normalised position 0 shows the content's left or bottom edge, 1 its right or top edge.
// Scroll bars follow the content, and the content follows a scroll bar whose value is set.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace pf {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour, public PointerHandler {
 public:
  Ref<GameObject> content;
  Ref<GameObject> viewport;  // this object when unset
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  Vec2 normalizedPosition() const { return {normalized(0), normalized(1)}; }
  void setNormalizedPosition(Vec2 p);

  bool handlesDrag() const override { return true; }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

  // Each frame: follows a scroll bar whose value was set, else shows the content's place on it.
  void syncScrollbars();

 protected:
  void becameLive() override;

 private:
  struct Bounds {
    Vec2 viewMin, viewSize, contentMin, contentSize;
  };
  bool bounds(Bounds& out) const;
  Ref<RectTransform> viewRect() const;
  float normalized(int axis) const;
  void setNormalized(int axis, float n);
  void moveContent(Vec2 viewDelta);
  void syncAxis(int axis, Scrollbar* bar);

  Vec2 dragStartPointer_;
  Vec2 dragStartContent_;
  float barValue_[2] = {-1, -1};  // what the bars showed at the last sync
};

}  // namespace pf
