#pragma once
// A 3D box volume. It stays aligned with the world axes whatever the object's rotation: `size` times
// the object's world scale, centred `center` (also scaled) away from the object's position. Boxes
// where at least one is a trigger report their overlaps each physics step as triggerEnter3D,
// triggerStay3D and triggerExit3D to the scripts of both objects.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pf {

class Triggers3D;

class BoxCollider : public Behaviour {
 public:
  BoxCollider() = default;
  // A copy starts outside the world; it joins when it becomes live.
  BoxCollider(const BoxCollider& o) : Behaviour(o), center(o.center), size(o.size), isTrigger(o.isTrigger) {}

  Vec3 center{};
  Vec3 size{1, 1, 1};
  bool isTrigger = false;

  struct Bounds {
    Vec3 min, max;
    // Boxes that only touch at a face do not overlap.
    bool overlaps(const Bounds& o) const;
  };
  Bounds bounds() const;

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  friend class Triggers3D;
  Triggers3D* registry_ = nullptr;  // while in the world
};

}  // namespace pf
