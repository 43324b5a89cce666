#pragma once
#include "platform/physics/Collider2D.h"

namespace pf {

// A circle around the offset; its radius follows the larger of the object's two world scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  Outline outline() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace pf
