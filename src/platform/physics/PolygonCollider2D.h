#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace pf {

// A simple polygon (convex or not, either winding) through `points`, shifted by the offset.
// An outline without area, or one that crosses itself, gives no shape or only part of one.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  Outline outline() const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace pf
