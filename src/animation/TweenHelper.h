#pragma once
// The shared shape of the tween helpers: switched on, they resume their object's paused tweens and
// ask for their own; switched off, they pause every tween of the object.
#include "platform/core/Script.h"
#include "platform/tween/Tween.h"

class TweenHelper : public pf::Script {
 public:
  pf::Vec3 FinalScale{};  // the tween's target
  pf::Ease easeType = pf::Ease::Linear;
  pf::LoopType loopType = pf::LoopType::None;
  float time = 1;

  void onEnable() final;
  void onDisable() final;

 protected:
  virtual void requestTween() = 0;
};
