#pragma once
// Scales its object to a local scale when switched on; pauses the scaling when switched off.
#include "platform/core/Script.h"
#include "platform/tween/Tween.h"

class ScaleHelper2 : public pf::Script {
 public:
  pf::Vec3 FinalScale{};  // The target local scale.
  pf::Ease easeType = pf::Ease::Linear;
  pf::LoopType loopType = pf::LoopType::None;
  float time = 1;

  void onEnable() override;
  void onDisable() override;
};
