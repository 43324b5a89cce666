#pragma once
// A looping clip that runs while the component is enabled and its object active. It starts from
// the clip's beginning each time it becomes live, and holds its pose while disabled.
#include "platform/core/Component.h"
#include "platform/render/AnimationClip.h"

namespace pf {

class Animator : public Behaviour {
 public:
  AnimationClip clip;
  float speed = 1;

  void advance(float dt);

 protected:
  void becameLive() override;
  void stoppedBeingLive() override;

 private:
  float time_ = 0;
};

}  // namespace pf
