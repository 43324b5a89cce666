/*
 * Describes a rectangle by its four corners, counter-clockwise from the lower left, and has a
 * shape in the world rebuilt after a resize.
 */
#include "platform/physics/BoxCollider2D.h"

namespace pf {

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

Collider2D::Outline BoxCollider2D::outline() const {
  Vec2 c = offset(), h = size_ * 0.5f;
  Outline o;
  o.points = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
  return o;
}

}  // namespace pf
