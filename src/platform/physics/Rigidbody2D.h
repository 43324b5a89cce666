#pragma once
// A simulated 2D body. Its colliders are those on its object and on descendants that have no nearer
// rigid body. Settings made while the body is not in the world are kept and applied when it joins.
// The mass is the body's whole mass whatever its shapes; the centre of mass and the inertia follow
// the shapes unless the centre is set. Vectors are in world units; the centre of mass is in the
// body's own frame (position and rotation of its object, without scale).
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace pf {

class Collider2D;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  float mass() const { return mass_; }
  // Kilograms; a value that is not a positive number is refused with an error.
  void setMass(float kg);
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  Vec2 centerOfMass() const;
  void setCenterOfMass(Vec2 local);

  // Ignored while the body is not in the world.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  friend class PhysicsSystem;
  void applySettings();
  void applyMass();

  // Read by every step first, so kept together.
  uint64_t seenVersion_ = 0;
  int seenLayer_ = 0;
  b2Body* body_ = nullptr;  // while in the world
  std::vector<Collider2D*> colliders_;

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float angularDrag_ = 0.05f;
  Vec2 velocity_{};
  std::optional<Vec2> centerOfMass_;
};

}  // namespace pf
