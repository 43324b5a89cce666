#pragma once
// The distance indicator of the driving screen: how far the vehicle has come from the start to
// the finish line, as a progress bar.
#include "platform/core/Script.h"
#include "platform/ui/Slider.h"

class DistanceMeter : public pf::Script {
 public:
  pf::Ref<pf::Slider> slider;
  float startX = 0;
  float finishX = 1;

  void update() override;
};
