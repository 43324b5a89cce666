#pragma once
// The 3D trigger volumes of one physics world: each step, every pair of live boxes where at least
// one is a trigger and whose layers collide is tested for overlap; new, continuing and ended pairs
// become triggerEnter3D, triggerStay3D and triggerExit3D on the scripts of both objects. A box that
// leaves the world ends its pairs with triggerExit3D.
#include <vector>

#include "platform/core/Object.h"

namespace pf {

class BoxCollider;

class Triggers3D {
 public:
  Triggers3D() = default;
  Triggers3D(const Triggers3D&) = delete;
  Triggers3D& operator=(const Triggers3D&) = delete;
  ~Triggers3D();

  void add(BoxCollider& box);
  void remove(BoxCollider& box);
  void step();

 private:
  struct Pair {
    Ref<BoxCollider> a, b;
    bool seen = false;  // still overlapping in this step
  };
  static bool canPair(const BoxCollider& a, const BoxCollider& b);
  Pair* find(const BoxCollider& a, const BoxCollider& b);
  void endPairs(std::vector<Pair>& ended);

  std::vector<BoxCollider*> boxes_;
  std::vector<Pair> pairs_;
};

}  // namespace pf
