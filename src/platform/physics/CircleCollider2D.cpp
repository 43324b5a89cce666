/*
 * Describes a circle by its centre and unscaled radius; a new radius rebuilds a shape in the
 * world.
 */
#include "platform/physics/CircleCollider2D.h"

namespace pf {

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

Collider2D::Outline CircleCollider2D::outline() const {
  Outline o;
  o.circle = true;
  o.center = offset();
  o.radius = radius_;
  return o;
}

}  // namespace pf
