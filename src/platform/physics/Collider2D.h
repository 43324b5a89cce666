#pragma once
// A 2D shape on a scene object. It moves with the nearest rigid body on its object or above it, or
// sits on a static body of its own when there is none. Sizes and offsets are in the object's own
// units and follow its world scale. A trigger has no collision response; it reports overlaps.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace pf {

class Rigidbody2D;

class Collider2D : public Behaviour {
 public:
  Collider2D();
  Collider2D(const Collider2D& o);

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The rigid body it moves with; empty while it is not in the world or sits on its own static body.
  Ref<Rigidbody2D> attachedRigidbody() const;
  // Grows with every collider made, copies included: later colliders win ties in pointer picking.
  uint64_t creationOrder() const { return serial_; }

  // The shape in the object's own units, offset included, before the world scale.
  struct Outline {
    bool circle = false;
    Vec2 center{};
    float radius = 0;
    std::vector<Vec2> points;
  };
  virtual Outline outline() const = 0;

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;
  // Subclasses call this when a size setting changes.
  void shapeChanged();

 private:
  friend class PhysicsSystem;

  // Where the shape sits relative to its body; a change means the shape is rebuilt.
  struct Placement {
    float x = 0, y = 0, angle = 0, scaleX = 0, scaleY = 0;
    bool near(const Placement& o) const;
  };

  // Read by every step first, so kept together.
  uint64_t seenVersion_ = 0;
  int seenLayer_ = 0;
  bool onBodyObject_ = false;  // on the same object as rigidbody_
  bool moved_ = false;         // since the last trigger pass
  bool inWorld_ = false;

  bool isTrigger_ = false;
  Vec2 offset_{};
  uint64_t serial_;

  // While in the world:
  b2Body* body_ = nullptr;            // the body its fixtures are on
  Rigidbody2D* rigidbody_ = nullptr;  // null when body_ is its own static body
  std::vector<b2Fixture*> fixtures_;
  Placement placement_;
};

}  // namespace pf
