#pragma once
// A vehicle left on its side or on its tail (a jump into a cliff face, say) and standing still
// while the child has the driving buttons is set upright by the level's flip-back rescue, so no
// pose can strand it.
#include "platform/core/Script.h"

class UprightRescue : public pf::Script {
 public:
  float tiltLimit = 70;      // degrees from upright
  float stillSpeed = 0.3f;   // units per second
  double stuckSeconds = 1.5;

  void fixedUpdate() override;

 private:
  bool stuck() const;
  double stuckFor_ = 0;
};
