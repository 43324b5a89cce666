#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace pf {

class GameObject;

// Local pose of a scene object; world values are derived through the parents and cached.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Vec3 position() const;
  void setPosition(Vec3 p);

  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().toEuler(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 lossyScale() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 right() const { return rotation().rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().rotate({0, 1, 0}); }
  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Moves the world position at most `maxStep` toward `target`; true once it is there.
  bool stepTowards(Vec3 target, float maxStep);
  void rotateZ(float degrees) { setLocalRotation(localRotation_ * Quat::euler({0, 0, degrees})); }

  // Grows whenever this pose or an ancestor's changes; systems compare it to what they last saw.
  uint64_t version() const { return version_; }
  // Marks this subtree's world pose stale (the hierarchy changed above it).
  void invalidate();

 private:
  void refresh() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t version_ = 1;
  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace pf
