/*
 * Stores local poses and works out world poses on demand. A setter changes the local value and
 * marks the whole subtree stale with a new version; the next world read refreshes the cache, going
 * up through stale parents as far as needed. World setters convert through the parent first and
 * then use the local ones.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace pf {
namespace {
// One counter serves all transforms, so a new version is larger than any handed out before. The
// first is 2, above the initial 1 of a fresh transform.
uint64_t nextVersion() {
  static uint64_t v = 1;
  return ++v;
}
}  // namespace

void Transform::invalidate() {
  uint64_t v = nextVersion();
  owner_->visit([v](const GameObject& o) {
    auto& t = const_cast<Transform&>(o.transform());
    t.dirty_ = true;
    t.version_ = v;
    return true;
  });
}

void Transform::refresh() const {
  if (!dirty_) return;
  const GameObject* parent = owner_->parentPtr();
  if (!parent) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    // These calls refresh the parent first, so a chain of stale ancestors is resolved from the top
    // down.
    const Transform& p = parent->transform();
    worldPosition_ = p.transformPoint(localPosition_);
    worldRotation_ = p.rotation() * localRotation_;
    worldScale_ = scaled(p.lossyScale(), localScale_);
  }
  dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  // Runs even when the value is unchanged, so the version still grows.
  invalidate();
}

Vec3 Transform::position() const {
  refresh();
  return worldPosition_;
}

bool Transform::stepTowards(Vec3 target, float maxStep) {
  Vec3 at = moveTowards(position(), target, maxStep);
  setPosition(at);
  // Compares the computed point, not position() read back, so rounding in the trip through the
  // parent cannot hide the arrival.
  return at == target;
}

void Transform::setPosition(Vec3 p) {
  const GameObject* parent = owner_->parentPtr();
  // With an unrotated parent at x 4 and scale 2, world x 10 is stored as local x 3.
  setLocalPosition(parent ? parent->transform().inverseTransformPoint(p) : p);
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = q;
  invalidate();
}

Quat Transform::rotation() const {
  refresh();
  return worldRotation_;
}

void Transform::setRotation(Quat q) {
  const GameObject* parent = owner_->parentPtr();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(parent ? parent->transform().rotation().inverse() * q : q);
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  invalidate();
}

Vec3 Transform::lossyScale() const {
  refresh();
  return worldScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  refresh();
  // Scale, then rotation, then offset; inverseTransformPoint must undo them in the opposite order.
  return worldPosition_ + worldRotation_.rotate(scaled(worldScale_, local));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  refresh();
  return unscaled(worldRotation_.inverse().rotate(world - worldPosition_), worldScale_);
}

}  // namespace pf
