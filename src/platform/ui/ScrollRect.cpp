/*
 * Scrolls by measuring the content's box in the view port's local units and moving the content's
 * transform by the difference to where it should be. No scroll position is stored: it is worked
 * out from the two rectangles whenever it is needed. Drags and scroll bars both end in
 * `moveContent`, and `syncAxis` decides whether the bar or the content leads.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace pf {
namespace {
float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Ref<RectTransform> ScrollRect::viewRect() const {
  GameObject& port = viewport ? *viewport : gameObject();
  return port.getComponent<RectTransform>();
}

bool ScrollRect::bounds(Bounds& out) const {
  Ref<RectTransform> view = viewRect();
  Ref<RectTransform> body = content ? content->getComponent<RectTransform>() : nullptr;
  if (!view || !body) return false;
  // Both corners go through world space, so a scale on the content counts in its size. A negative
  // scale swaps them, hence the sorting below.
  Vec2 lo = view->toLocal(body->transform().transformPoint(body->min()));
  Vec2 hi = view->toLocal(body->transform().transformPoint(body->max()));
  out.viewMin = view->min();
  out.viewSize = view->size;
  out.contentMin = {std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
  out.contentSize = {std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
  return true;
}

float ScrollRect::normalized(int axis) const {
  Bounds b;
  if (!bounds(b)) return 0;
  float range = axisOf(b.contentSize, axis) - axisOf(b.viewSize, axis);
  if (range <= 0) return 0;
  // How far the content's low edge lies before the view's, over the distance it can travel. With
  // the view from -100, 200 wide, and content from -250, 500 wide, this is 150 / 300 = 0.5.
  return clamp01((axisOf(b.viewMin, axis) - axisOf(b.contentMin, axis)) / range);
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalized(0, p.x);
  setNormalized(1, p.y);
}

void ScrollRect::setNormalized(int axis, float n) {
  Bounds b;
  if (!bounds(b)) return;
  float range = std::max(0.0f, axisOf(b.contentSize, axis) - axisOf(b.viewSize, axis));
  Vec2 delta;
  // The inverse of `normalized`: in the same example `n` = 1 puts the content's low edge at -100 -
  // 300 = -400, so its high edge meets the view's at 100.
  axisOf(delta, axis) = axisOf(b.viewMin, axis) - clamp01(n) * range - axisOf(b.contentMin, axis);
  moveContent(delta);
}

void ScrollRect::moveContent(Vec2 viewDelta) {
  Ref<RectTransform> view = viewRect();
  if (!view || !content) return;
  const Transform& port = view->transform();
  // Subtracting the transformed origin leaves only rotation and scale, which is what an offset
  // needs.
  Vec3 worldDelta = port.transformPoint(viewDelta) - port.transformPoint({});
  content->transform().translate(worldDelta);
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
  Ref<RectTransform> view = viewRect();
  Bounds b;
  if (!view || !bounds(b)) return;
  dragStartPointer_ = view->toLocal(e.pressPosition);
  dragStartContent_ = b.contentMin;
}

void ScrollRect::onDrag(const PointerEvent& e) {
  Ref<RectTransform> view = viewRect();
  Bounds b;
  if (!view || !bounds(b)) return;
  // Counted from the start of the drag, not added up per event, so a pointer that went past the
  // limit has to come back before the content moves again.
  Vec2 wanted = dragStartContent_ + (view->toLocal(e.position) - dragStartPointer_);
  Vec2 delta;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float range = std::max(0.0f, axisOf(b.contentSize, axis) - axisOf(b.viewSize, axis));
    // Content smaller than the view has no range, so `lo` equals `hi` and it is held at the view's
    // left or bottom edge.
    float lo = axisOf(b.viewMin, axis) - range, hi = axisOf(b.viewMin, axis);
    axisOf(delta, axis) = std::clamp(axisOf(wanted, axis), lo, hi) - axisOf(b.contentMin, axis);
  }
  moveContent(delta);
  syncScrollbars();
}

void ScrollRect::syncScrollbars() {
  syncAxis(0, horizontalScrollbar.get());
  syncAxis(1, verticalScrollbar.get());
}

void ScrollRect::syncAxis(int axis, Scrollbar* bar) {
  if (!bar) return;
  // The stored value is -1 until the first sync, which therefore shows the content's place on the
  // bar. After that, a bar that differs from it was set by someone else, and the content follows.
  if (bar->value() != barValue_[axis] && barValue_[axis] >= 0)
    setNormalized(axis, bar->value());
  else
    bar->setValue(normalized(axis));
  Bounds b;
  if (bounds(b) && axisOf(b.contentSize, axis) > 0)
    bar->setSize(std::min(1.0f, axisOf(b.viewSize, axis) / axisOf(b.contentSize, axis)));
  // Read back from the bar, so that what this sync wrote does not look like a new setting next
  // time.
  barValue_[axis] = bar->value();
}

void ScrollRect::becameLive() {
  if (Ref<RectTransform> view = viewRect()) view->clipsChildren = true;
}

}  // namespace pf
