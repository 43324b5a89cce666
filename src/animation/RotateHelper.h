#pragma once
// Turns its object to a world rotation when switched on; pauses the turn when switched off.
#include "platform/core/Script.h"
#include "platform/tween/Tween.h"

class RotateHelper : public pf::Script {
 public:
  pf::Vec3 FinalScale{};  // The target rotation in degrees about x, y and z.
  pf::Ease easeType = pf::Ease::Linear;
  pf::LoopType loopType = pf::LoopType::None;
  float time = 1;

  void onEnable() override;
  void onDisable() override;
};
