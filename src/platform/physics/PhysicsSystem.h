#pragma once
// The 2D physics world over Box2D. Transforms are the truth between steps: before a step every body
// and collider whose transform changed (script, tween, animation, parent) is moved there; after it,
// simulated bodies write their pose back. Each step also finds trigger overlaps itself (pairs with a
// trigger and a rigid body of any type, on layers that collide) and delivers enter, stay and exit,
// and Box2D's new solid contacts as collisionEnter, to the scripts of both objects and of their
// rigid bodies' objects.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Triggers3D.h"

namespace pf {

class Collider2D;
class Rigidbody2D;
class Script;
class WheelJoint2D;

class PhysicsSystem : public System {
 public:
  static constexpr float kGravity = -9.81f;

  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current engine's physics, or null when it has none.
  static PhysicsSystem* find();

  // Moves the world to the transforms, steps it and reports the contacts. Moving is left until after
  // fixedUpdate so that what scripts move there counts in the same step; queries made in fixedUpdate
  // move it first themselves.
  void afterFixedUpdate(float dt) override;

  // Moves bodies and shapes to transforms changed since the last step (queries do this first).
  void syncTransforms();
  // The nearest solid collider along the ray, triggers and "Ignore Raycast" left out. Colliders
  // that contain the origin are not hit.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);
  // Every enabled collider, triggers included, that contains the point; "Ignore Raycast" left out.
  std::vector<Collider2D*> collidersAt(Vec2 point, uint32_t layerMask = Layers::kAll);

  b2World& world() { return *world_; }
  // The 3D trigger volumes, tested after each step.
  Triggers3D& triggers3D() { return triggers3D_; }

  // --- called by the components as they join and leave the world
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void rebuildShape(Collider2D& c);
  void addJoint(WheelJoint2D& j);
  void removeJoint(WheelJoint2D& j);
  void remakeJoint(WheelJoint2D& j);

 private:
  class Filter;
  class Listener;
  struct TriggerPair {
    Ref<Collider2D> a, b;
    uint64_t step = 0;
    bool heardA = false, heardB = false;  // each side is told of the exit only if it heard the enter
  };

  // The nearest rigid body in the world on the object or above it.
  static Rigidbody2D* nearestBody(const GameObject& obj);
  static Collider2D::Placement placementOf(const Collider2D& c);
  // Moved or put on another layer since last seen.
  template <class T>
  static bool changed(const T& part) {
    const GameObject& obj = part.gameObject();
    return obj.transform().version() != part.seenVersion_ || obj.layer != part.seenLayer_;
  }
  void pushBody(Rigidbody2D& rb);
  void pushCollider(Collider2D& c);
  void writeBack();
  void bind(Collider2D& c);
  void unbind(Collider2D& c);
  void buildFixtures(Collider2D& c);
  void rebindSubtree(const GameObject& root);
  void tryMakeJoint(WheelJoint2D& j);
  void dropJoint(WheelJoint2D& j);
  void updateSprings();

  void findTriggerPairs();
  static bool canPair(const Collider2D& a, const Collider2D& b);
  static bool overlaps(const Collider2D& a, const Collider2D& b);
  bool nearMoved(const Collider2D& c) const;
  void findNewPairs(Collider2D& trigger);
  void markMoved(Collider2D& c);
  TriggerPair* livePair(uint64_t key);
  void deliverTrigger(uint64_t key, void (Script::*callback)(Collider2D&), std::string_view operation);
  void deliverExits(const std::vector<TriggerPair>& ended);
  void dispatchContacts();
  void endTriggerPairs(Collider2D& c);
  void beginTouch(b2Contact& contact);
  void endTouch(b2Contact& contact);

  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<b2World> world_;
  Triggers3D triggers3D_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<WheelJoint2D*> joints_;
  std::vector<Collider2D*> triggers_;
  std::vector<Collider2D*> moved_;     // since the last trigger pass
  std::vector<b2AABB> movedBoxes_;

  uint64_t step_ = 0;
  std::unordered_map<uint64_t, TriggerPair> triggerPairs_;
  std::unordered_map<uint64_t, int> touching_;  // solid fixture contacts per collider pair
  std::vector<Collision2D> collisions_;          // begun this step, for the first collider of each
  std::vector<uint64_t> enters_, stays_;
  std::vector<TriggerPair> exits_;
  struct {
    std::vector<Collision2D> collisions;
    std::vector<uint64_t> enters, stays;
    std::vector<TriggerPair> exits;
  } dispatching_;  // the step's events while they are delivered (kept to save allocations)
  std::vector<Rigidbody2D*> written_;
};

}  // namespace pf
