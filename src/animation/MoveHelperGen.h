#pragma once
// Moves its object to a local position when switched on; pauses the move when switched off.
#include "platform/core/Script.h"
#include "platform/tween/Tween.h"

class MoveHelperGen : public pf::Script {
 public:
  pf::Vec3 FinalScale{};  // The target local position.
  pf::Ease easeType = pf::Ease::Linear;
  pf::LoopType loopType = pf::LoopType::None;
  float time = 1;

  void onEnable() override;
  void onDisable() override;
};
