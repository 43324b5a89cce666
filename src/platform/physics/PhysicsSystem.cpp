/*
 * Keeps a Box2D world in step with the scene's transforms and tells scripts about contacts. A
 * fixed step pushes changed transforms into the world, makes missing joints, simulates, writes
 * awake bodies back, finds trigger pairs and then calls scripts. Solid contacts are recorded by
 * the listener during the simulation; trigger overlaps come from a separate pass over what moved.
 * Transform versions decide what is pushed, so the write-back records the versions it caused.
 * Components hold plain pointers to Box2D objects, which must be cleared when those objects are
 * destroyed.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/physics/ConvexPieces.h"
#include "platform/physics/WheelJoint2D.h"

namespace pf {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kFriction = 0.4f;
// A ray of infinite length still needs a finite end point, so raycast cuts it to this.
constexpr float kLongestRay = 1e5f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
float zAngle(const Transform& t) { return t.eulerAngles().z * kDeg2Rad; }
// z is not tested, because only x and y reach Box2D.
bool finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// `q` turned to `radians` about z, keeping any turn about x and y (a mirrored sprite).
Quat withZAngle(Quat q, float radians) {
  // Without tilt the quaternion is written directly: a turn by pi gives about (0, 0, 1, 0).
  if (q.x == 0 && q.y == 0) return {0, 0, std::sin(radians / 2), std::cos(radians / 2)};
  Vec3 e = q.toEuler();
  e.z = radians * kRad2Deg;
  return Quat::euler(e);
}

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The smaller serial goes into the high half, so serials 3 and 7 give (3 << 32) | 7 in either
// order. Only the low 32 bits of each serial take part.
uint64_t pairKey(const Collider2D& a, const Collider2D& b) {
  uint64_t x = uint32_t(a.creationOrder()), y = uint32_t(b.creationOrder());
  return x < y ? (x << 32) | y : (y << 32) | x;
}

template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// The pose Box2D sees for a transform: position and rotation, no scale.
struct Frame {
  Vec2 pos;
  float angle;
  explicit Frame(const Transform& t) : pos(t.position().xy()), angle(zAngle(t)) {}
  // Undoes the translation, then the rotation: with pos (1, 0) and a quarter turn, the world point
  // (1, 2) becomes (2, 0).
  Vec2 toLocal(Vec2 w) const {
    Vec2 d = w - pos;
    float c = std::cos(angle), s = std::sin(angle);
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
  }
};

bool isUnder(const GameObject& obj, const GameObject& root) {
  for (const GameObject* o = &obj; o; o = o->parentPtr())
    if (o == &root) return true;
  return false;
}

int depth(const GameObject& obj) {
  int d = 0;
  for (const GameObject* o = obj.parentPtr(); o; o = o->parentPtr()) ++d;
  return d;
}

// Box2D leaves out pairs whose bodies are joined without collideConnected; triggers do too.
bool joinedWithoutContact(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
    if (e->other == b && !e->joint->GetCollideConnected()) return true;
  return false;
}

template <class F>
void deliverTo(GameObject* obj, std::string_view operation, F& fn) {
  if (!obj || !obj->activeInHierarchy()) return;
  // Each Ref is tested just before its call, since a script called earlier may have emptied it.
  for (auto& ref : obj->getComponents<Script>())
    if (Script* s = ref.get()) guard(*s, operation, [&] { fn(*s); });
}

// To the scripts of the collider's object and, when different, of its rigid body's object.
template <class F>
void deliver(Collider2D& self, std::string_view operation, F&& fn) {
  // Both objects are looked up before a script runs, because that script may detach the collider
  // or destroy it.
  Ref<GameObject> own = self.gameObjectRef();
  Ref<Rigidbody2D> rb = self.attachedRigidbody();
  Ref<GameObject> bodyObject = rb ? rb->gameObjectRef() : Ref<GameObject>();
  deliverTo(own.get(), operation, fn);
  if (bodyObject && bodyObject != own) deliverTo(bodyObject.get(), operation, fn);
}

}  // namespace

// Decides which fixtures get a solid contact. It reads the layers from the objects, so after an
// object changes layer its fixtures need the Refilter that pushCollider does.
class PhysicsSystem::Filter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    if (a->IsSensor() || b->IsSensor()) return false;  // triggers are found by our own pass
    return Layers::collides(colliderOf(a)->gameObject().layer, colliderOf(b)->gameObject().layer);
  }
};

// A touch begins while the world is locked inside its step, so it is only recorded here; scripts
// hear of it later from dispatchContacts.
class PhysicsSystem::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsSystem& s) : system_(s) {}
  void BeginContact(b2Contact* c) override { system_.beginTouch(*c); }
  void EndContact(b2Contact* c) override { system_.endTouch(*c); }

 private:
  PhysicsSystem& system_;
};

PhysicsSystem::PhysicsSystem()
    : filter_(std::make_unique<Filter>()),
      listener_(std::make_unique<Listener>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, kGravity))) {
  // The world keeps plain pointers to the filter and the listener, so both must stay alive while
  // it can call them.
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(listener_.get());
}

PhysicsSystem::~PhysicsSystem() {
  // Components that outlive the system must not touch the world it takes with it.
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  for (Collider2D* c : colliders_) {
    c->inWorld_ = false;
    c->body_ = nullptr;
    c->rigidbody_ = nullptr;
    c->fixtures_.clear();
  }
  for (WheelJoint2D* j : joints_) {
    j->inWorld_ = false;
    j->joint_ = nullptr;
  }
  world_->SetContactListener(nullptr);
}

PhysicsSystem* PhysicsSystem::find() {
  Engine* e = Engine::currentPtr();
  return e ? e->system<PhysicsSystem>() : nullptr;
}

// ---------------------------------------------------------------- joining and leaving

Rigidbody2D* PhysicsSystem::nearestBody(const GameObject& obj) {
  // A rigid body that has no body_ yet is passed over, so a collider binds further up, or to a
  // static body, until addBody calls rebindSubtree.
  for (const GameObject* o = &obj; o; o = o->parentPtr())
    if (Ref<Rigidbody2D> rb = o->getComponent<Rigidbody2D>(); rb && rb->body_) return rb.get();
  return nullptr;
}

// Creates the body at the transform's pose, then takes over the colliders at or below it that were
// bound higher up or to static bodies of their own. body_ must be set before the rebinding,
// because nearestBody skips bodies without one.
void PhysicsSystem::addBody(Rigidbody2D& rb) {
  Frame f(rb.transform());
  b2BodyDef def;
  def.position = toB2(f.pos);
  def.angle = f.angle;
  rb.body_ = world_->CreateBody(&def);
  // The body already has this pose, so the next sync need not push it.
  rb.seenVersion_ = rb.transform().version();
  rb.seenLayer_ = rb.gameObject().layer;
  rb.applySettings();
  bodies_.push_back(&rb);
  rebindSubtree(rb.gameObject());
}

// The order matters. Joints go first, because Box2D destroys a body's joints with it and would
// leave joint_ dangling. Colliders are unbound while the body still exists and bound again once
// body_ is null, so that nearestBody cannot return this one.
void PhysicsSystem::removeBody(Rigidbody2D& rb) {
  for (WheelJoint2D* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == rb.body_ || j->joint_->GetBodyB() == rb.body_)) dropJoint(*j);
  // Keeps the last velocity in the component; it has to be read before the body is destroyed.
  rb.velocity_ = rb.velocity();
  // A copy, because unbind removes entries from the body's own list.
  std::vector<Collider2D*> attached = rb.colliders_;
  for (Collider2D* c : attached) unbind(*c);
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.colliders_.clear();
  eraseValue(bodies_, &rb);
  for (Collider2D* c : attached) bind(*c);  // onto the next body up, or a static body of their own
}

void PhysicsSystem::addCollider(Collider2D& c) {
  c.inWorld_ = true;
  colliders_.push_back(&c);
  bind(c);
}

void PhysicsSystem::removeCollider(Collider2D& c) {
  unbind(c);
  c.inWorld_ = false;
  c.moved_ = false;
  eraseValue(colliders_, &c);
  eraseValue(moved_, &c);
  eraseValue(triggers_, &c);
  // Comes last because it runs scripts; by now the collider has left every list they could reach
  // through the system.
  endTriggerPairs(c);
}

// Replaces the fixtures and keeps the body. buildFixtures also marks the collider as moved, so its
// trigger pairs are tested again in the next step.
void PhysicsSystem::rebuildShape(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  buildFixtures(c);
  if (c.rigidbody_) c.rigidbody_->applyMass();
}

// Puts the collider on the nearest body in the world, or on a static body made for it alone.
// unbind destroys a body only in the second case.
void PhysicsSystem::bind(Collider2D& c) {
  Rigidbody2D* rb = nearestBody(c.gameObject());
  c.rigidbody_ = rb;
  c.onBodyObject_ = rb && &rb->gameObject() == &c.gameObject();
  if (rb) {
    c.body_ = rb->body_;
    rb->colliders_.push_back(&c);
  } else {
    // A default definition is a static body at the origin; buildFixtures moves it into place.
    b2BodyDef def;
    c.body_ = world_->CreateBody(&def);
  }
  buildFixtures(c);
  if (rb) rb->applyMass();
}

void PhysicsSystem::unbind(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
  c.fixtures_.clear();
  if (Rigidbody2D* rb = c.rigidbody_) {
    eraseValue(rb->colliders_, &c);
    rb->applyMass();
  } else {
    world_->DestroyBody(c.body_);
  }
  c.body_ = nullptr;
  c.rigidbody_ = nullptr;
}

// Moves colliders under the root whose nearest body is no longer the one they are on. Those below
// a lower body stay, since nearestBody still finds that one. Neither unbind nor bind changes
// colliders_, so the loop may call them.
void PhysicsSystem::rebindSubtree(const GameObject& root) {
  for (Collider2D* c : colliders_) {
    if (!isUnder(c->gameObject(), root) || nearestBody(c->gameObject()) == c->rigidbody_) continue;
    unbind(*c);
    bind(*c);
  }
}

// Makes the fixtures in the body's space and records the placement, version and layer they were
// made for, so that a sync can tell when they are out of date. body_ must be set and the old
// fixtures destroyed beforehand. A degenerate shape leaves the collider in the world without
// fixtures.
void PhysicsSystem::buildFixtures(Collider2D& c) {
  const Transform& t = c.transform();
  Frame frame(c.rigidbody_ ? c.rigidbody_->transform() : t);
  if (!c.rigidbody_) c.body_->SetTransform(toB2(frame.pos), frame.angle);
  Vec3 scale = t.lossyScale();
  c.placement_ = placementOf(c);
  c.seenVersion_ = t.version();
  c.seenLayer_ = c.gameObject().layer;
  markMoved(c);
  // Erased first so that a rebuild does not list a trigger twice and a collider that became solid
  // drops out.
  eraseValue(triggers_, &c);
  if (c.isTrigger()) triggers_.push_back(&c);

  b2FixtureDef def;
  def.density = 1;
  def.friction = kFriction;
  def.isSensor = c.isTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  // The full transform takes the point to the world, and the frame takes it back without scale, so
  // the scale ends up in the shape.
  auto toBody = [&](Vec2 p) { return frame.toLocal(t.transformPoint(p).xy()); };

  Collider2D::Outline o = c.outline();
  if (o.circle) {
    b2CircleShape circle;
    circle.m_p = toB2(toBody(o.center));
    // A circle cannot be stretched, so the larger scale wins: radius 0.5 under scale (2, -3)
    // becomes 1.5.
    circle.m_radius = o.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // The negated comparison refuses NaN as well as zero and negative radii.
    if (!(circle.m_radius > 0) || !std::isfinite(circle.m_radius) || !circle.m_p.IsValid()) return;
    // CreateFixture copies the shape, so a local one is enough.
    def.shape = &circle;
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
    return;
  }
  std::vector<Vec2> points;
  for (Vec2 p : o.points) points.push_back(toBody(p));
  // One collider may get several fixtures; beginTouch and overlaps treat them as one.
  for (const auto& piece : convexPieces(std::move(points))) {
    std::vector<b2Vec2> corners;
    for (Vec2 p : piece) corners.push_back(toB2(p));
    b2PolygonShape polygon;
    polygon.Set(corners.data(), int32(corners.size()));
    def.shape = &polygon;
    c.fixtures_.push_back(c.body_->CreateFixture(&def));
  }
}

// Only lists the joint; a later syncTransforms makes the Box2D joint once both bodies exist.
void PhysicsSystem::addJoint(WheelJoint2D& j) {
  j.inWorld_ = true;
  joints_.push_back(&j);
}

void PhysicsSystem::removeJoint(WheelJoint2D& j) {
  dropJoint(j);
  j.inWorld_ = false;
  eraseValue(joints_, &j);
}

void PhysicsSystem::remakeJoint(WheelJoint2D& j) { dropJoint(j); }

// The component stays in joints_, and its null joint_ is what makes the next syncTransforms build
// the joint again with the current settings.
void PhysicsSystem::dropJoint(WheelJoint2D& j) {
  if (j.joint_) world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

// Tried at every sync while there is no joint. It gives up quietly when either body is not in the
// world or both ends are the same body.
void PhysicsSystem::tryMakeJoint(WheelJoint2D& j) {
  Ref<Rigidbody2D> own = j.gameObject().getComponent<Rigidbody2D>();
  Rigidbody2D* wheel = j.connectedBody_.get();
  if (!own || !own->body_ || !wheel || !wheel->body_ || own.get() == wheel) return;
  float a = j.suspension_.angle * kDeg2Rad;
  b2WheelJointDef def;
  // Initialize takes the anchor and axis in world space. The anchor is converted from the wheel's
  // frame; the angle is already a world angle, so 90 degrees gives about (0, 1).
  def.Initialize(own->body_, wheel->body_, wheel->body_->GetWorldPoint(toB2(j.connectedAnchor_)),
                 b2Vec2(std::cos(a), std::sin(a)));
  j.joint_ = static_cast<b2WheelJoint*>(world_->CreateJoint(&def));
  j.applyMotor();
}

void PhysicsSystem::updateSprings() {
  // The spring keeps its frequency when the masses change, so its stiffness follows them.
  for (WheelJoint2D* j : joints_) {
    if (!j->joint_) continue;
    float stiffness, damping;
    b2LinearStiffness(stiffness, damping, j->suspension_.frequency, j->suspension_.dampingRatio,
                      j->joint_->GetBodyA(), j->joint_->GetBodyB());
    j->joint_->SetStiffness(stiffness);
    j->joint_->SetDamping(damping);
  }
}

// ---------------------------------------------------------------- transform sync

void PhysicsSystem::syncTransforms() {
  for (Rigidbody2D* rb : bodies_)
    if (changed(*rb)) pushBody(*rb);
  // Colliders on their body's own object are left to pushBody.
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (Collider2D& c = *colliders_[i]; !c.onBodyObject_ && changed(c)) pushCollider(c);
  // Joints come last because tryMakeJoint reads the poses of the bodies, which must be up to date.
  for (WheelJoint2D* j : joints_)
    if (!j->joint_) tryMakeJoint(*j);
}

// Carries a new layer or pose into Box2D. The collider loop goes by index because pushCollider can
// rebind a collider and so change the list.
void PhysicsSystem::pushBody(Rigidbody2D& rb) {
  const GameObject& obj = rb.gameObject();
  const Transform& t = obj.transform();
  rb.seenLayer_ = obj.layer;
  // Colliders on the body's own object can change only with it, so they are looked at only now.
  for (size_t i = 0; i < rb.colliders_.size(); ++i)
    if (Collider2D& c = *rb.colliders_[i]; c.onBodyObject_ && changed(c)) pushCollider(c);
  if (t.version() == rb.seenVersion_) return;
  // Recorded before the check, so a bad position is logged once per change and not at every step.
  rb.seenVersion_ = t.version();
  if (!finite(t.position())) {
    Log::error("Rigidbody2D on \"" + rb.name() + "\": position is not a number; the body stays where it was");
    return;
  }
  Frame f(t);
  rb.body_->SetTransform(toB2(f.pos), f.angle);
  // SetTransform leaves a sleeping body asleep, and it would then hang at its new place.
  rb.body_->SetAwake(true);
  // findTriggerPairs does not mark colliders of static bodies by itself, so a moved one has to be
  // marked here.
  for (Collider2D* c : rb.colliders_) markMoved(*c);
}

// Does the least that the change needs: a new layer refilters the contacts, a different nearest
// body rebinds, a changed placement rebuilds the fixtures, and a collider on its own static body
// has that body moved. A collider simply carried along by its rigid body needs none of these.
void PhysicsSystem::pushCollider(Collider2D& c) {
  if (int layer = c.gameObject().layer; layer != c.seenLayer_) {
    c.seenLayer_ = layer;
    for (b2Fixture* f : c.fixtures_) f->Refilter();
    markMoved(c);
  }
  const Transform& t = c.gameObject().transform();
  if (t.version() == c.seenVersion_) return;
  c.seenVersion_ = t.version();
  if (!finite(t.position())) return;
  if (nearestBody(c.gameObject()) != c.rigidbody_) {  // reparented
    unbind(c);
    bind(c);
  } else if (!placementOf(c).near(c.placement_)) {
    rebuildShape(c);
  } else if (!c.rigidbody_) {
    Frame f(t);
    c.body_->SetTransform(toB2(f.pos), f.angle);
    markMoved(c);
  }
}

// Measured against the rigid body, so a collider that moves along with it keeps its placement.
// Without one the collider is its own frame and only the scale can differ: scale (2, 2) gives (0,
// 0, 0, 2, 2).
Collider2D::Placement PhysicsSystem::placementOf(const Collider2D& c) {
  const Transform& t = c.transform();
  Frame frame(c.rigidbody_ ? c.rigidbody_->transform() : t);
  Vec2 p = frame.toLocal(t.position().xy());
  Vec3 s = t.lossyScale();
  return {p.x, p.y, zAngle(t) - frame.angle, s.x, s.y};
}

void PhysicsSystem::writeBack() {
  written_.clear();
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_->GetType() != b2_staticBody && rb->body_->IsAwake()) written_.push_back(rb);
  // Parents first, so that a parent's write does not move a child that has been written already.
  std::stable_sort(written_.begin(), written_.end(),
                   [](Rigidbody2D* a, Rigidbody2D* b) { return depth(a->gameObject()) < depth(b->gameObject()); });
  for (Rigidbody2D* rb : written_) {
    Transform& t = rb->transform();
    b2Vec2 p = rb->body_->GetPosition();
    // Box2D has no z, so the object keeps its own.
    t.setPosition({p.x, p.y, t.position().z});
    t.setRotation(withZAngle(t.rotation(), rb->body_->GetAngle()));
  }
  // A second pass, because writing one transform may change the version of objects below it.
  // Versions recorded after all the writes keep the next sync from pushing the simulation's own
  // results back.
  for (Rigidbody2D* rb : written_) {
    rb->seenVersion_ = rb->transform().version();
    for (Collider2D* c : rb->colliders_) c->seenVersion_ = c->transform().version();
  }
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::afterFixedUpdate(float dt) {
  syncTransforms();  // what moved since the last step, fixedUpdate included
  // Runs after the sync, which may have made joints, and before Step, which uses the stiffness.
  updateSprings();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // Done before scripts are called, so that they see the new poses.
  writeBack();
  // The new number marks pairs confirmed in this step; findTriggerPairs ends those that still
  // carry an older one.
  ++step_;
  findTriggerPairs();
  dispatchContacts();
  triggers3D_.step();
}

// ---------------------------------------------------------------- contacts

void PhysicsSystem::beginTouch(b2Contact& contact) {
  b2Fixture* fa = contact.GetFixtureA();
  b2Fixture* fb = contact.GetFixtureB();
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  // Counts touching fixture pairs for each pair of colliders and reports only the step from 0 to
  // 1. Two pieces of one collider resting on a floor count 2 but give one event.
  if (++touching_[pairKey(*a, *b)] != 1) return;  // another shape of the same two colliders
  Collision2D e;
  e.collider = b;
  e.otherCollider = a;
  e.rigidbody = b->rigidbody_;
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  for (int i = 0; i < contact.GetManifold()->pointCount; ++i) e.contacts.push_back(fromB2(wm.points[i]));
  // Read now, because solving the contact changes the velocities.
  e.relativeVelocity = fromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
  collisions_.push_back(std::move(e));
}

void PhysicsSystem::endTouch(b2Contact& contact) {
  // Box2D also calls this when a touching fixture is destroyed, so a collider must still exist
  // when its fixtures go. Erasing the count at zero lets the next touch be reported as new.
  auto it = touching_.find(pairKey(*colliderOf(contact.GetFixtureA()), *colliderOf(contact.GetFixtureB())));
  if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

// A trigger pair can only begin or end where something moved: unmoved pairs stay as they are, and
// only triggers that moved or lie near something that moved look for new partners.
void PhysicsSystem::findTriggerPairs() {
  // Awake bodies count as moved even when they stand still.
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_->IsAwake() && rb->body_->GetType() != b2_staticBody)
      for (Collider2D* c : rb->colliders_) markMoved(*c);
  movedBoxes_.clear();
  for (Collider2D* c : moved_)
    for (b2Fixture* f : c->fixtures_) movedBoxes_.push_back(f->GetAABB(0));
  for (auto& [key, pair] : triggerPairs_) {
    Collider2D& a = *pair.a;
    Collider2D& b = *pair.b;
    // A pair where neither side moved is kept without a test; otherwise it must still be allowed
    // and overlap. A pair left unstamped is ended below.
    if ((!a.moved_ && !b.moved_) || (canPair(a, b) && overlaps(a, b))) {
      pair.step = step_;
      stays_.push_back(key);
    }
  }
  // New pairs are stamped with this step, so the sweep below keeps them. They are not in stays_,
  // so a pair gets its enter in this step and its first stay in the next.
  for (Collider2D* t : triggers_)
    if (t->moved_ || nearMoved(*t)) findNewPairs(*t);
  for (Collider2D* c : moved_) c->moved_ = false;
  moved_.clear();
  for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
    if (it->second.step == step_) {
      ++it;
      continue;
    }
    // A copy, because the entry is gone from the map when scripts are told.
    exits_.push_back(it->second);
    it = triggerPairs_.erase(it);
  }
}

// The two must sit on different bodies, with at least one rigid body and at least one trigger
// between them.
bool PhysicsSystem::canPair(const Collider2D& a, const Collider2D& b) {
  return a.body_ != b.body_ && (a.rigidbody_ || b.rigidbody_) && (a.isTrigger() || b.isTrigger()) &&
         Layers::collides(a.gameObject().layer, b.gameObject().layer) && !joinedWithoutContact(a.body_, b.body_);
}

// One touching pair of pieces is enough. The boxes are compared first to spare the costlier shape
// test.
bool PhysicsSystem::overlaps(const Collider2D& a, const Collider2D& b) {
  for (b2Fixture* fa : a.fixtures_)
    for (b2Fixture* fb : b.fixtures_)
      if (b2TestOverlap(fa->GetAABB(0), fb->GetAABB(0)) &&
          b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, a.body_->GetTransform(), b.body_->GetTransform()))
        return true;
  return false;
}

// A trigger that stayed put can gain a partner only where something that moved reaches its boxes.
bool PhysicsSystem::nearMoved(const Collider2D& c) const {
  for (b2Fixture* f : c.fixtures_)
    for (const b2AABB& box : movedBoxes_)
      if (b2TestOverlap(f->GetAABB(0), box)) return true;
  return false;
}

// Asks the world for fixtures near the trigger's boxes and records those that pass the exact test.
// Known pairs are skipped, so a collider of several pieces, or two triggers that find each other,
// enter once.
void PhysicsSystem::findNewPairs(Collider2D& trigger) {
  struct Query : b2QueryCallback {
    PhysicsSystem* system;
    Collider2D* trigger;
    bool ReportFixture(b2Fixture* other) override {
      Collider2D* c = colliderOf(other);
      uint64_t key = pairKey(*trigger, *c);
      if (c == trigger || system->triggerPairs_.count(key) || !canPair(*trigger, *c) || !overlaps(*trigger, *c))
        return true;
      system->triggerPairs_.emplace(key, TriggerPair{trigger, c, system->step_});
      system->enters_.push_back(key);
      return true;
    }
  } query;
  query.system = this;
  query.trigger = &trigger;
  for (b2Fixture* f : trigger.fixtures_) world_->QueryAABB(&query, f->GetAABB(0));
}

void PhysicsSystem::markMoved(Collider2D& c) {
  // The flag keeps a collider from being listed twice.
  if (c.moved_) return;
  c.moved_ = true;
  moved_.push_back(&c);
}

// Null once the pair has ended or either collider is gone or out of the world. Look the pair up
// again after calling scripts, since they may have erased the entry.
PhysicsSystem::TriggerPair* PhysicsSystem::livePair(uint64_t key) {
  auto it = triggerPairs_.find(key);
  if (it == triggerPairs_.end()) return nullptr;
  Collider2D* a = it->second.a.get();
  Collider2D* b = it->second.b.get();
  return a && b && a->inWorld_ && b->inWorld_ ? &it->second : nullptr;
}

void PhysicsSystem::deliverTrigger(uint64_t key, void (Script::*callback)(Collider2D&), std::string_view operation) {
  TriggerPair* pair = livePair(key);
  if (!pair) return;
  // Set before the call, so that a script which ends the pair while being told still gets its
  // exit.
  pair->heardA = true;
  // Copies, because the entry and its Refs may be erased during the calls.
  Ref<Collider2D> a = pair->a, b = pair->b;
  deliver(*a, operation, [&](Script& s) { (s.*callback)(*b); });
  pair = livePair(key);  // the first side may have ended it
  if (!pair) return;
  pair->heardB = true;
  deliver(*b, operation, [&](Script& s) { (s.*callback)(*a); });
}

// A side hears an exit only if it was told of the pair before. Both colliders are tested before
// each call, since the previous one may have destroyed either.
void PhysicsSystem::deliverExits(const std::vector<TriggerPair>& ended) {
  for (const TriggerPair& p : ended) {
    if (p.heardA && p.a && p.b) deliver(*p.a, "triggerExit", [&](Script& s) { s.triggerExit(*p.b); });
    if (p.heardB && p.a && p.b) deliver(*p.b, "triggerExit", [&](Script& s) { s.triggerExit(*p.a); });
  }
}

void PhysicsSystem::dispatchContacts() {
  // Taken out first: a script may change the world (and end pairs) while being told.
  std::vector<Collision2D>& collisions = dispatching_.collisions;
  std::vector<TriggerPair>& exits = dispatching_.exits;
  std::vector<uint64_t>& enters = dispatching_.enters;
  std::vector<uint64_t>& stays = dispatching_.stays;
  // The lists swapped in were emptied last time, so their memory is reused and anything recorded
  // while scripts run waits for the next dispatch.
  std::swap(collisions, collisions_);
  std::swap(exits, exits_);
  std::swap(enters, enters_);
  std::swap(stays, stays_);
  for (Collision2D& e : collisions) {
    Ref<Collider2D> a = e.otherCollider, b = e.collider;
    if (!a || !b) continue;
    deliver(*a, "collisionEnter", [&](Script& s) { s.collisionEnter(e); });
    // The same contact seen from the other side: the colliders change places and a relative
    // velocity of (3, 0) becomes (-3, 0).
    Collision2D mirrored{a, b, a->attachedRigidbody(), e.contacts, e.relativeVelocity * -1.0f};
    if (a && b) deliver(*b, "collisionEnter", [&](Script& s) { s.collisionEnter(mirrored); });
  }
  deliverExits(exits);
  exits.clear();
  for (uint64_t key : enters) deliverTrigger(key, &Script::triggerEnter, "triggerEnter");
  for (uint64_t key : stays) deliverTrigger(key, &Script::triggerStay, "triggerStay");
  collisions.clear();
  enters.clear();
  stays.clear();
}

// Takes the collider's pairs out of the map before any script runs, as a script could change the
// map during the walk. The exits are sent at once, not with the next step.
void PhysicsSystem::endTriggerPairs(Collider2D& c) {
  std::vector<TriggerPair> ended;
  for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
    if (it->second.a.get() != &c && it->second.b.get() != &c) {
      ++it;
      continue;
    }
    ended.push_back(it->second);
    it = triggerPairs_.erase(it);
  }
  deliverExits(ended);
}

// ---------------------------------------------------------------- queries

RaycastHit2D PhysicsSystem::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  float length = direction.length();
  // The negated tests refuse NaN too; a zero direction or distance hits nothing.
  if (!(length > 0) || !std::isfinite(length) || !(distance > 0)) return {};
  syncTransforms();
  struct Closest : b2RayCastCallback {
    uint32_t mask;
    RaycastHit2D hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      int layer = colliderOf(f)->gameObject().layer;
      // Returning -1 makes Box2D ignore this fixture and carry on.
      if (f->IsSensor() || layer == Layers::IgnoreRaycast || !Layers::inMask(layer, mask)) return -1;
      hit.collider = colliderOf(f);
      hit.point = fromB2(point);
      hit.normal = fromB2(normal);
      hit.fraction = fraction;
      // Returning the fraction cuts the ray short here, so later reports can only be nearer and
      // the last one stored is the nearest.
      return fraction;
    }
  } closest;
  closest.mask = layerMask;
  float reach = std::min(distance, kLongestRay);
  // Direction (0, 2) with distance 10 has length 2, so the end lies (0, 10) from the origin; a hit
  // at fraction 0.25 is then 2.5 away.
  Vec2 end = origin + direction * (reach / length);
  world_->RayCast(&closest, toB2(origin), toB2(end));
  closest.hit.distance = closest.hit.fraction * reach;
  return closest.hit;
}

std::vector<Collider2D*> PhysicsSystem::collidersAt(Vec2 point, uint32_t layerMask) {
  syncTransforms();
  struct AtPoint : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = colliderOf(f);
      int layer = c->gameObject().layer;
      if (layer == Layers::IgnoreRaycast || !Layers::inMask(layer, mask) || !f->TestPoint(p)) return true;
      // A collider of several pieces can contain the point more than once but is listed once.
      if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      return true;
    }
  } query;
  query.p = toB2(point);
  query.mask = layerMask;
  b2AABB box;
  // The world is searched by box, so the point gets a tiny one; TestPoint then decides exactly.
  box.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&query, box);
  return query.found;
}

}  // namespace pf
