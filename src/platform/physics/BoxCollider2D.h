#pragma once
#include "platform/physics/Collider2D.h"

namespace pf {

// A rectangle of `size` centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  Outline outline() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace pf
