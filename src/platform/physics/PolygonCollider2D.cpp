/*
 * Holds the polygon's points and gives them out shifted by the offset; setting new points also
 * calls shapeChanged().
 */
#include "platform/physics/PolygonCollider2D.h"

namespace pf {

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

Collider2D::Outline PolygonCollider2D::outline() const {
  Outline o;
  o.points.reserve(points_.size());
  for (Vec2 p : points_) o.points.push_back(p + offset());
  return o;
}

}  // namespace pf
