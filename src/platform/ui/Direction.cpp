/*
 * Converts between points and fractions along a rectangle's axis, mirroring reversed directions
 * both ways so that the two conversions agree, and moves or sizes an element to match.
 */
#include "platform/ui/Direction.h"

namespace pf {

float fractionAlong(const RectTransform& rect, Direction d, Vec2 p) {
  bool v = isVertical(d);
  float lo = v ? rect.min().y : rect.min().x;
  float len = lengthAlong(rect, d);
  if (len <= 0) return 0;
  float t = ((v ? p.y : p.x) - lo) / len;
  // With a left edge at -50 and a length of 200, x = 0 gives 0.25 from left to right and 0.75 from
  // right to left.
  return isReversed(d) ? 1 - t : t;
}

Vec2 pointAlong(const RectTransform& rect, Direction d, float t) {
  if (isReversed(d)) t = 1 - t;
  Vec2 c = rect.center();
  if (isVertical(d)) return {c.x, rect.min().y + t * rect.size.y};
  return {rect.min().x + t * rect.size.x, c.y};
}

float lengthAlong(const RectTransform& rect, Direction d) { return isVertical(d) ? rect.size.y : rect.size.x; }

void placeCentreAt(const RectTransform& track, Vec2 p, GameObject& element) {
  Vec3 target = track.transform().transformPoint(p);
  Ref<RectTransform> rect = element.getComponent<RectTransform>();
  // The world-space step from the element's origin to its rectangle's centre; without a rectangle
  // the origin itself lands on the target.
  Vec3 offset = rect ? element.transform().transformPoint(rect->center()) - element.transform().position() : Vec3{};
  element.transform().setPosition(target - offset);
}

void setLengthAlong(GameObject& element, Direction d, float length) {
  Ref<RectTransform> rect = element.getComponent<RectTransform>();
  if (!rect) return;
  (isVertical(d) ? rect->size.y : rect->size.x) = length;
}

}  // namespace pf
